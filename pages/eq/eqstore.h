#pragma once

// Stores one band field of an equalizer set into the register image and sends the whole
// word to the device with writeWord (no I/O while writeThrough is clear). Only the named
// field's bits change; the result of writeWord is not checked: the image keeps the value
// and a later DOWNLOAD sends it.

enum class GainFrequencyField { Gain, Frequency };
enum class QTypeField { Q, Type };

// Word 26 + 12*set + 2*band: gain in dB or frequency in Hz.
void storeGainFrequency(int set, int band, GainFrequencyField field, double value);
// Word 27 + 12*set + 2*band: Q, or the filter type as its number.
void storeQType(int set, int band, QTypeField field, double value);
// Bit 0 of word 24 + 12*set.
void storeAllEnable(int set, bool on);
