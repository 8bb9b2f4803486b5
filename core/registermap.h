// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where each setting lives in the device's 256 configuration words. Word indices only; the
// cores next to each page encode and decode the fields. Bit 0 is the least significant bit.
//
// Text areas: byte n of a text is bits 8 * (n % 4) .. 8 * (n % 4) + 7 of word first + n / 4
// (first character in the least significant byte), ended by the first zero byte.
namespace RegisterMap
{

constexpr int kWordCount = 256;

// Protocol word: bits 8 and 9 give the DAC layout (bit 9 set, bit 8 clear: one channel).
constexpr int kProtocol = 1;

// Identification texts the device writes: version, DATE and TIME in four words each, the
// GIT text in up to eight (it ends where the equalizer starts).
constexpr int kVersionText = 4;
constexpr int kDateText = 8;
constexpr int kTimeText = 12;
constexpr int kGitText = 16;
constexpr int kShortTextWords = 4;
constexpr int kGitTextWords = 8;

// Equalizer sets, 0 = ADC and 1 = DAC, twelve words each:
//   header 24 + 12*s      bit 0 all-enable, bits 1..31 belong to the device
//   spare  25 + 12*s
//   band j (0..4):
//     26 + 12*s + 2*j     bits 0..15 gain, int16 in 0.1 dB; bits 16..31 frequency, uint16 in Hz
//     27 + 12*s + 2*j     bits 0..15 Q * 1000, uint16; bits 16..18 filter type; bits 19..31 kept
constexpr int kEqFirst = 24;
constexpr int kEqWordsPerSet = 12;
constexpr int kEqSetCount = 2;
constexpr int kEqBandsPerSet = 5;
constexpr int eqHeader(int set)
{
    return kEqFirst + kEqWordsPerSet * set;
}
constexpr int eqGainFrequency(int set, int band)
{
    return kEqFirst + 2 + kEqWordsPerSet * set + 2 * band;
}
constexpr int eqQType(int set, int band)
{
    return kEqFirst + 3 + kEqWordsPerSet * set + 2 * band;
}

// Analog gains, each a whole word: 57 non-zero selects the ADC list 6 dB lower, 58 and 59
// are indices into the ADC and DAC analog gain lists.
constexpr int kAdcGainListSelect = 57;
constexpr int kAdcAnalogGain = 58;
constexpr int kDacAnalogGain = 59;

// USB descriptor strings: 32-byte text areas of eight words each.
constexpr int kUsbManufacturer = 64;
constexpr int kUsbProduct = 72;
constexpr int kUsbSerial = 80;
constexpr int kUsbTextWords = 8;
// Vendor ID in bits 0-15, product ID in bits 16-31.
constexpr int kUsbVidPid = 91;

// Digital gains, signed half-decibel codes: ADC in bits 0-7 of 101; DAC left in bits 0-7
// and DAC right in bits 8-15 of 102.
constexpr int kAdcDigitalGain = 101;
constexpr int kDacDigitalGain = 102;

// Noise gate and limiter; signed fields are 8-bit two's complement.
constexpr int kNoiseGateLevels = 113; // 0x71: THlow 0-7, THhigh 8-15, GateVol 16-23, enable 31
constexpr int kNoiseGateTimes = 114; // 0x72: AT 0-15, RT 16-31 (ms)
constexpr int kNoiseGateDetect = 115; // 0x73: noiseT 16-31 (ms)
constexpr int kLimiter = 120; // 0x78: point 0-7 (whole dB), soft knee 30, enable 31
constexpr int kLimiterTimes = 121; // 0x79: AT 0-15, RT 16-31 (ms)

} // namespace RegisterMap
