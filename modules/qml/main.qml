import QtQuick
import "basic"

// Root of the scene. The program calls initUI, run, setProtectUI, setCurrentDPI,
// detectKeyboard and detectMouse by name; the context properties ui_View, hid and ui_Ctl
// are published after loading, so they are used only inside functions and handlers.
Item {
    id: mainIten
    width: 1024
    height: 640
    visible: false

    property var mainLang: ["Editor", "Macro Editor", "Gun Editor", "Report Rate", "Config", "Reset",
        "Reset factory setting", "Cancel", "OK", "System setting", "Save", "LOD", "", "", ""]
    property bool isPownOn: false
    property string language: "ChineseSimplified"
    property bool isColorful: false
    property bool isGun: true
    property bool is55328: false
    property string icType: "553"
    property int skin_No: 1
    property string fontFamily: "微软雅黑"
    property int fontNormalSize: 12
    property int fontMiddleSize: 14
    property int fontMaxSize: 16
    property int fontMinSize: 10
    property color fontColor: "#ffffff"
    property color colorGray0: "#1a1a1a"
    property color colorGray1: "#3c3c3c"
    property color colorGray2: "#969696"
    property color colorGray3: "#d1d1d1"
    property color colorBlue: "#09347f"
    property color colorOrange: "#cf3e00"
    property color colorBlack: Qt.rgba(0, 0, 0, 1)

    // Number of buttons of the mouse picture (mouse/keyCount).
    property int keyCount: 0
    // Current stage of the DPI page, 0-based; -1 until the mouse has told us.
    property int currentDpiStage: -1
    // The maker's web site, from common/url.
    property string webUrl: "https://korva.example.org"
    // True once the protection timer has revealed the controls.
    property bool revealed: false

    signal emptyAreaPressed()
    signal msg_KB(bool isDown, int usbCode)
    signal msg_MS(bool isDown, int buttonCode, int x, int y)

    // Image G/F of the current skin: qrc:/G/modules/img/skin<N>/G/F.png
    function skinImage(group, name) {
        return "qrc:/" + group + "/modules/img/skin" + skin_No + "/" + group + "/" + name + ".png"
    }
    property url sourcePowerOn: skinImage("index", "powerOn")
    property url sourceBackground: "qrc:/modules/img/background.png"
    property url sourceTitleBar: "qrc:/modules/img/titleBar.png"
    property url sourceTitleLogo: "qrc:/modules/img/titleLogo.png"
    property url sourceWww: "qrc:/modules/img/www.png"

    // An operation of the view exists once its subsystem is built in.
    function viewHas(name) {
        return typeof ui_View !== "undefined" && ui_View !== null && typeof ui_View[name] === "function"
    }
    function textIsTrue(value) { return String(value) === "true" }
    // A key of apConfig.bin as text; fallback when it is absent.
    function globalText(key, fallback) {
        var value = ui_View.getGlobalData(key)
        return value === undefined || value === null ? fallback : String(value)
    }

    function initUI() {
        setProtectUI(1000)
        mainIten.visible = true
        if (!isPownOn) {
            if (viewHas("getGlobalData")) {
                isColorful = textIsTrue(ui_View.getGlobalData("mouse/isColorful"))
                icType = globalText("mouse/icType", "")
                is55328 = textIsTrue(ui_View.getGlobalData("mouse/is55328"))
                isGun = textIsTrue(ui_View.getGlobalData("mouse/isGun"))
                keyCount = parseInt(globalText("mouse/keyCount", "0")) || 0
                language = globalText("common/language", language)
                webUrl = globalText("common/url", webUrl) || webUrl
            }
            if (viewHas("getLangStrings")) {
                var texts = ui_View.getLangStrings("main", language)
                if (texts.length > 0)
                    mainLang = texts
                // The pages take their lists when they are part of the scene; "other" fills
                // the DPI balloon texts on the program side and its result is not used here.
                var pages = ["keyMatrix", "keyAssigment", "dpiSetting", "lightControl", "macroEditor",
                             "systemSetting", "gunControl", "profile", "keyCode", "other"]
                for (var i = 0; i < pages.length; ++i)
                    ui_View.getLangStrings(pages[i], language)
            }
            if (viewHas("mouseReadCurrentProfile")) {
                var profileNo = ui_View.mouseReadCurrentProfile() - 1
                console.debug("profileNo", profileNo)
                if (viewHas("setCurrentProfile"))
                    ui_View.setCurrentProfile(profileNo)
            }
            isPownOn = true
        }
        if (viewHas("mouseGetCurrentDPI"))
            currentDpiStage = ui_View.mouseGetCurrentDPI() - 1
    }

    function run() {}

    function setProtectUI(interval) {
        busyIndicator.running = true
        if (typeof ui_View !== "undefined" && ui_View !== null)
            ui_View.setEnabled(false)
        tmrProtectUI.interval = interval
        tmrProtectUI.restart()
    }

    function setCurrentDPI(dpiValue) {
        if (dpiValue !== 0)
            currentDpiStage = dpiValue - 1
    }

    function detectKeyboard(isDown, usbCode) { msg_KB(isDown, usbCode) }
    function detectMouse(isDown, buttonCode, x, y) { msg_MS(isDown, buttonCode, x, y) }

    // Closes every open drop-down of the pages.
    function mainFocus() {}

    function controlUIEnable(isEnable) {
        busyIndicator.running = !isEnable
        ui_View.setEnabled(isEnable)
    }

    Timer {
        id: tmrProtectUI
        interval: 1000
        repeat: false
        onTriggered: {
            if (typeof ui_View !== "undefined" && ui_View !== null)
                ui_View.setEnabled(true)
            busyIndicator.running = false
            if (startupLogo.visible) {
                startupLogo.visible = false
                environment.visible = true
                webLink.visible = true
                mainIten.revealed = true
            }
        }
    }

    // Any empty area drags the frameless window.
    MouseArea {
        id: dragArea
        anchors.fill: parent
        property int pressX: 0
        property int pressY: 0
        onPressed: function(mouse) {
            pressX = mouse.x
            pressY = mouse.y
            mainIten.emptyAreaPressed()
            mainFocus()
        }
        onPositionChanged: function(mouse) {
            if (!pressed)
                return
            ui_Ctl.onXChanged(mouse.x - pressX)
            ui_Ctl.onYChanged(mouse.y - pressY)
        }
    }

    Image {
        id: startupLogo
        objectName: "startupLogo"
        anchors.centerIn: parent
        source: sourcePowerOn
    }

    Item {
        id: environment
        objectName: "environment"
        anchors.fill: parent
        visible: false
        Image { source: sourceBackground; anchors.fill: parent }
        Image { source: sourceTitleBar; x: 0; y: 0 }
        Image {
            source: sourceTitleLogo
            x: 16
            y: 12
            MouseArea { anchors.fill: parent; onClicked: Qt.openUrlExternally(webUrl) }
        }
    }

    Image {
        id: webLink
        objectName: "webLink"
        x: 27
        y: 612
        visible: false
        source: sourceWww
        MouseArea { anchors.fill: parent; onClicked: Qt.openUrlExternally(webUrl) }
    }

    BusyIndicator {
        id: busyIndicator
        objectName: "busyIndicator"
        anchors.centerIn: parent
        z: 99
        font.family: fontFamily
        font.pixelSize: fontMaxSize
        color: fontColor
    }
}
