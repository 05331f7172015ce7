#pragma once
// Command descriptors: one row per device command, as the firmware documents them.
#include <cstdint>

struct CommandDesc {
    uint8_t code;
    bool query;            // send-then-read (queryCommand) or send-only (sendCommand)
    uint8_t paramAt;       // frame byte of the first parameter
    uint8_t lenAt;         // frame byte carrying the data-block length, 0 for none
    uint8_t constAt;       // one more constant frame byte, 0 for none
    uint8_t constVal;
    bool profileAt2;       // IC 560: frame byte 2 carries the current profile number
    int dataLen;           // data-phase bytes; -1 when the call decides (553 10H)
    bool settle;
    int pauseAfterMs;      // extra pause after the exchange, link already free
    bool zeroPreset;       // the answer frame starts all zero instead of the outputs' values
    const char *failText;
};

namespace cmd553 {
enum Index { C00, C83, C8B, C01, C02, C03, C04, C0B, C0C, C0D, C10, C11, C12, C13, Count };
extern const CommandDesc table[Count];
}

namespace cmd560 {
enum Index { C81, C82, C84, C8C, C01, C02, C03, C04, C0C, C0D, C0F, Count };
extern const CommandDesc table[Count];
}
