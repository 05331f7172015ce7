.pragma library
// Macro block encoder: an action list (entries of type 0 delay, 1/2 key press/release,
// 3/4 button press/release, with an info text) becomes the byte block the mouse stores.
//
// Block: repeat count (2 bytes, big-endian), one record per key or button event, a 00 00
// terminator; at most 128 bytes. A record carries the delay from its event to the next one:
//   short form  [release<<7 | ticks 1..126] [code]
//   long form   [release<<7] [code] 00 [unit] [value hi] [value lo]
// with one tick = 10 ms and the units 1 = 20 ms, 2 = 50 ms, 3 = 100 ms. A delay field of 0
// marks the long form, so a short record never carries 0 ticks.

var BLOCK_SIZE = 128;
var SHORT_LIMIT = 127;          // ticks from which the long form is used
var MAX_UNIT_VALUE = 0xFFFF;

function entryCount(actions) {
    if (actions === undefined || actions === null)
        return 0;
    if (actions.length !== undefined)
        return actions.length;
    return actions.count !== undefined ? actions.count : 0;   // ListModel
}

// Accepts {type, info} objects (ListModel rows included) and macro-file entries "<type>,<info>".
function entryAt(actions, i) {
    var e = actions.length !== undefined ? actions[i] : actions.get(i);
    if (typeof e === "string")
        return { type: Number(e.charAt(0)), info: e.substring(2) };
    return { type: Number(e.type), info: e.info === undefined ? "" : String(e.info) };
}

function isEvent(type) {
    return type >= 1 && type <= 4;
}

function isRelease(type) {
    return type === 2 || type === 4;
}

function delayMs(info) {
    var ms = Number(info);
    return isFinite(ms) && ms > 0 ? ms : 0;
}

// Accumulated milliseconds to ticks, rounded to the nearest tick (a typed 15 ms counts 2).
function ticksOf(ms) {
    return Math.floor(ms / 10 + 0.5);
}

function recordSize(ticks) {
    return ticks < SHORT_LIMIT ? 2 : 6;
}

// Unit and value of a long-form delay. Beyond the unit ranges the value is clamped to the
// longest delay the form can hold (65535 × 100 ms).
function longDelay(ticks) {
    if (ticks < 100000)
        return { unit: 1, value: Math.floor(ticks / 2) };
    if (ticks < 300000)
        return { unit: 2, value: Math.floor(ticks / 5) };
    return { unit: 3, value: Math.min(Math.floor(ticks / 10), MAX_UNIT_VALUE) };
}

// The walk shared by deCode and recordCount: calls emit(type, info, ticks) for every record
// that goes into the block, the last one with ticks = 1. An event whose record would push the
// block past 128 bytes is dropped together with everything after it.
function walk(actions, emit) {
    var n = entryCount(actions);
    var events = [];
    for (var i = 0; i < n; ++i) {
        var e = entryAt(actions, i);
        if (isEvent(e.type)) {
            e.delay = 0;
            events.push(e);
        } else if (e.type === 0 && events.length > 0) {
            events[events.length - 1].delay += delayMs(e.info);
        }
    }
    // A lone event makes no block of its own (only its repeat bytes), trailing delays or not.
    if (events.length < 2)
        return 2;

    var length = 2;
    var kept = 1;
    // Room needed after a closed record: the next (last) record and the terminator.
    for (var k = 1; k < events.length; ++k) {
        var size = recordSize(ticksOf(events[k - 1].delay));
        if (length + size + 2 + 2 > BLOCK_SIZE)
            break;
        length += size;
        kept = k + 1;
    }
    for (var j = 0; j < kept; ++j) {
        var ticks = j === kept - 1 ? 1 : ticksOf(events[j].delay);
        if (emit)
            emit(events[j].type, events[j].info, ticks);
    }
    return length + 4;
}

function repeatBytes(repeat) {
    var r = Math.floor(Number(repeat));
    if (!isFinite(r) || r < 0)
        r = 0;
    r = Math.min(r, 0xFFFF);
    return [Math.floor(r / 256), r % 256];
}

function lookupCode(keyLookup, name) {
    var code = 0;
    if (typeof keyLookup === "function")
        code = keyLookup(name);
    else if (keyLookup && typeof keyLookup.strTokeycode === "function")
        code = keyLookup.strTokeycode(name);
    code = Number(code);
    return isFinite(code) ? (code & 0xFF) : 0;
}

// actions: the action list; repeat: the macro's repeat count; keyLookup: a name-to-code
// function or the key name table. Returns the block without its zero padding.
function deCode(actions, repeat, keyLookup) {
    var bytes = repeatBytes(repeat);
    var records = 0;
    walk(actions, function (type, info, ticks) {
        var releaseBit = isRelease(type) ? 0x80 : 0x00;
        var code = lookupCode(keyLookup, info);
        if (ticks < SHORT_LIMIT) {
            bytes.push(releaseBit | Math.max(ticks, 1), code);
        } else {
            var d = longDelay(ticks);
            bytes.push(releaseBit, code, 0x00, d.unit, (d.value >> 8) & 0xFF, d.value & 0xFF);
        }
        ++records;
    });
    if (records > 0)
        bytes.push(0x00, 0x00);
    return bytes;
}

// The length deCode gives for this action list, without building it.
function recordCount(actions) {
    return walk(actions, null);
}
