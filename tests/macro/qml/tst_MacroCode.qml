import QtQuick
import QtTest
import "../../../modules/qml/basic"
import "../../../modules/qml/js/MacroCode.js" as MacroCode

TestCase {
    name: "MacroCode"

    KeyCodeString { id: keys }

    function press(name) { return { type: 1, info: name } }
    function release(name) { return { type: 2, info: name } }
    function mpress(name) { return { type: 3, info: name } }
    function mrelease(name) { return { type: 4, info: name } }
    function delay(ms) { return { type: 0, info: String(ms) } }

    function encode(actions, repeat) {
        return MacroCode.deCode(actions, repeat === undefined ? 1 : repeat, keys)
    }

    function hex(bytes) {
        return bytes.map(function (b) { return (b < 16 ? "0" : "") + b.toString(16) }).join(" ")
    }

    function test_examples_data() {
        return [
            { tag: "50 ms", actions: [press("A"), delay(50), release("A")],
              bytes: "00 01 05 04 81 04 00 00" },
            { tag: "2000 ms long form", actions: [press("A"), delay(2000), release("A")],
              bytes: "00 01 00 04 00 01 00 64 81 04 00 00" },
            { tag: "1000 + 270 ms is 127 ticks", actions: [press("A"), delay(1000), delay(270), release("A")],
              bytes: "00 01 00 04 00 01 00 3f 81 04 00 00" },
            { tag: "126 ticks stays short", actions: [press("A"), delay(1260), release("A")],
              bytes: "00 01 7e 04 81 04 00 00" },
            { tag: "zero delay after a press", actions: [press("A"), delay(0), release("A")],
              bytes: "00 01 01 04 81 04 00 00" },
            { tag: "zero delay after a release", actions: [press("A"), release("A"), delay(0), press("B"), release("B")],
              bytes: "00 01 01 04 81 04 01 05 81 05 00 00" },
            { tag: "trailing delays ignored", actions: [press("A"), delay(50), release("A"), delay(3000), delay(20)],
              bytes: "00 01 05 04 81 04 00 00" },
            { tag: "leading delays skipped", actions: [delay(500), press("A"), delay(50), release("A")],
              bytes: "00 01 05 04 81 04 00 00" },
            { tag: "mouse buttons", actions: [mpress("MS-L"), delay(30), mrelease("MS-L")],
              bytes: "00 01 03 f0 81 f0 00 00" },
            { tag: "unknown name is code 0", actions: [press("NoSuchKey"), release("NoSuchKey")],
              bytes: "00 01 01 00 81 00 00 00" },
            { tag: "repeat 9999", actions: [press("A"), release("A")], repeat: 9999,
              bytes: "27 0f 01 04 81 04 00 00" },
            { tag: "5 ms rounds up to one tick", actions: [press("A"), delay(5), release("A")],
              bytes: "00 01 01 04 81 04 00 00" },
            { tag: "4 ms rounds to 0 and is stored as 1", actions: [press("A"), delay(4), release("A")],
              bytes: "00 01 01 04 81 04 00 00" },
            { tag: "1265 ms rounds to 127 ticks", actions: [press("A"), delay(1265), release("A")],
              bytes: "00 01 00 04 00 01 00 3f 81 04 00 00" },
            { tag: "file entries", actions: ["1,A", "0,50", "2,A"],
              bytes: "00 01 05 04 81 04 00 00" },
            { tag: "comma key from a file entry", actions: ["1,,", "2,,"],
              bytes: "00 01 01 36 81 36 00 00" },
            { tag: "empty list", actions: [], bytes: "00 01" },
            { tag: "delays only", actions: [delay(10), delay(20)], bytes: "00 01" },
            { tag: "a lone press", actions: [press("A")], bytes: "00 01" },
            { tag: "a lone press with trailing delay", actions: [press("A"), delay(50)], bytes: "00 01" },
        ]
    }

    function test_examples(data) {
        var bytes = encode(data.actions, data.repeat)
        compare(hex(bytes), data.bytes)
        compare(MacroCode.recordCount(data.actions), bytes.length)
    }

    // The long-form unit follows the accumulated ticks.
    function test_unitBoundaries_data() {
        return [
            { tag: "99999 ticks", ticks: 99999, unit: 1, value: 49999 },
            { tag: "100000 ticks", ticks: 100000, unit: 2, value: 20000 },
            { tag: "299999 ticks", ticks: 299999, unit: 2, value: 59999 },
            { tag: "300000 ticks", ticks: 300000, unit: 3, value: 30000 },
            { tag: "599999 ticks", ticks: 599999, unit: 3, value: 59999 },
            { tag: "655350 ticks", ticks: 655350, unit: 3, value: 65535 },
            { tag: "2000000 ticks is clamped", ticks: 2000000, unit: 3, value: 65535 },
        ]
    }

    function test_unitBoundaries(data) {
        var actions = [press("A")]
        var ms = data.ticks * 10
        while (ms > 0) {            // the editor caps one delay entry at 65535 ms
            var step = Math.min(ms, 65530)
            actions.push(delay(step))
            ms -= step
        }
        actions.push(release("A"))
        var b = encode(actions)
        compare(b.length, 12)
        compare(b.slice(2, 6), [0x00, 0x04, 0x00, data.unit])
        compare(b[6] * 256 + b[7], data.value)
    }

    function test_capacity() {
        // 62 events fill the 124 bytes between header and terminator exactly.
        var actions = []
        for (var i = 0; i < 31; ++i)
            actions.push(press("B"), release("B"))
        var b = encode(actions)
        compare(b.length, 128)
        compare(b.slice(124), [0x81, 0x05, 0x00, 0x00])

        // A 63rd event does not fit and is dropped; the 62nd then closes the block.
        actions.push(press("C"))
        b = encode(actions)
        compare(b.length, 128)
        compare(b.slice(124), [0x81, 0x05, 0x00, 0x00])
        compare(MacroCode.recordCount(actions), 128)
    }

    function test_longRecordThatWouldOverflowIsDropped() {
        // 60 short events, then a long delay before the 61st: 2 + 59*2 + 6 + 2 + 2 = 130.
        var actions = []
        for (var i = 0; i < 30; ++i)
            actions.push(press("B"), release("B"))
        actions.push(delay(5000), press("C"), release("C"))
        var b = encode(actions)
        verify(b.length <= 128)
        compare(b.length, 2 + 59 * 2 + 2 + 2)
        compare(b.slice(b.length - 4), [0x81, 0x05, 0x00, 0x00])
        compare(MacroCode.recordCount(actions), b.length)
    }

    // recordCount agrees with deCode on generated lists, and no block passes 128 bytes.
    function test_recordCountMatchesDeCode() {
        var seed = 12345
        function rnd(n) {
            seed = (seed * 1103515245 + 12345) % 2147483648
            return seed % n
        }
        var names = ["A", "Z", "LCtrl", ",", "'", "►", "MS-L", "MS-B5", "bogus"]
        var delays = [0, 4, 5, 10, 50, 1260, 1270, 65535]
        for (var round = 0; round < 400; ++round) {
            var actions = []
            var len = rnd(90)
            for (var i = 0; i < len; ++i) {
                var t = rnd(5)
                actions.push(t === 0 ? delay(delays[rnd(delays.length)])
                                     : { type: t, info: names[rnd(names.length)] })
            }
            var b = encode(actions, rnd(10000))
            compare(MacroCode.recordCount(actions), b.length, "round " + round)
            verify(b.length <= 128, "round " + round)
            for (var k = 2; k + 1 < b.length; ++k)
                verify(b[k] >= 0 && b[k] <= 255)
        }
    }

    function test_listModel() {
        var model = Qt.createQmlObject('import QtQuick; ListModel {}', this)
        model.append({ type: 1, info: "A" })
        model.append({ type: 0, info: "50" })
        model.append({ type: 2, info: "A" })
        compare(hex(encode(model)), "00 01 05 04 81 04 00 00")
        compare(MacroCode.recordCount(model), 8)
        model.destroy()
    }
}
