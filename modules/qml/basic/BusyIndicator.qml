import QtQuick

// "LOADING ......" pulsing between full and faint while running.
Text {
    id: indicator
    property bool running: false

    text: "LOADING ......"
    visible: running
    opacity: 1.0

    SequentialAnimation on opacity {
        running: indicator.running
        loops: Animation.Infinite
        NumberAnimation { from: 1.0; to: 0.2; duration: 400 }
        NumberAnimation { from: 0.2; to: 1.0; duration: 400 }
        onRunningChanged: if (!running) indicator.opacity = 1.0
    }
}
