import QtQuick
import QtTest
import "../../../modules/qml/basic"

TestCase {
    name: "KeyCodeString"

    KeyCodeString { id: keys }
    Component { id: keysComponent; KeyCodeString {} }

    function test_table() {
        compare(keys.keyCode.length, 133)
        compare(keys.keyCodeStr.length, 133)
        var seen = {}
        for (var i = 0; i < keys.keyCodeStr.length; ++i) {
            var name = keys.keyCodeStr[i]
            verify(name.length > 0, "row " + i)
            verify(seen[name] === undefined, "duplicate name " + name)
            seen[name] = true
        }
    }

    function test_roundTrip() {
        for (var i = 0; i < keys.keyCode.length; ++i) {
            var code = keys.keyCode[i]
            compare(keys.strTokeycode(keys.keycodeTostr(code)), code, "code " + code)
        }
    }

    function test_lookups_data() {
        return [
            { tag: "A", name: "A", code: 0x04 },
            { tag: "MS-M", name: "MS-M", code: 0xF2 },
            { tag: "right arrow", name: "►", code: 0x4F },
            { tag: "backslash", name: "\\", code: 0x31 },
            { tag: "comma", name: ",", code: 0x36 },
            { tag: "0x32", name: "Eur1", code: 0x32 },
            { tag: "0x89", name: "Intl3", code: 0x89 },
            { tag: "RWin", name: "RWin", code: 0xE7 },
        ]
    }

    function test_lookups(data) {
        compare(keys.strTokeycode(data.name), data.code)
        compare(keys.keycodeTostr(data.code), data.name)
    }

    function test_misses() {
        compare(keys.strTokeycode("NoSuchKey"), 0)
        compare(keys.strTokeycode(""), 0)
        compare(keys.keycodeTostr(0x86), "")
        compare(keys.keycodeTostr(0x00), "")
        compare(keys.keycodeTostr(0xFF), "")
    }

    // A language list replaces the names; codes stay, and old names stop resolving.
    function test_replacedNames() {
        var k = keysComponent.createObject(this)
        var names = k.keyCodeStr.slice()
        names[0] = "甲"
        k.keyCodeStr = names
        compare(k.strTokeycode("甲"), 0x04)
        compare(k.strTokeycode("A"), 0)
        compare(k.keycodeTostr(0x04), "甲")
        k.keyCodeStr = names.slice(0, 10)   // a short list: rows beyond it have no name
        compare(k.keycodeTostr(0xF0), "")
        k.destroy()
    }
}
