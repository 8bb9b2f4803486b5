#pragma once

// Stores one band field of an equalizer set into the session's image and, for an edit,
// queues the whole word for the device; a repaint (`send` false) only touches the image.
// Only the named field's bits change.

class CodecSession;
class QObject;

enum class GainFrequencyField { Gain, Frequency };
enum class QTypeField { Q, Type };

// Word 26 + 12*set + 2*band: gain in dB or frequency in Hz.
void storeGainFrequency(
    CodecSession& session, QObject* source, bool send, int set, int band, GainFrequencyField field, double value);
// Word 27 + 12*set + 2*band: Q, or the filter type as its number.
void storeQType(CodecSession& session, QObject* source, bool send, int set, int band, QTypeField field, double value);
// Bit 0 of word 24 + 12*set.
void storeAllEnable(CodecSession& session, QObject* source, bool send, int set, bool on);
