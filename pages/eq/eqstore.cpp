/*
 * Changes one field of an equalizer word. Each store function reads the word's current value from
 * the session, replaces only that field's bits through EqRegisters, and passes the whole word to
 * storeWord. With `send` set, storeWord hands the word to the session's store. Otherwise it only
 * rewrites the image with Change::Normalise. `source` goes to the session with each change.
 */
#include "eqstore.h"

#include "codecsession.h"
#include "eqregisters.h"

namespace
{
void storeWord(CodecSession& session, QObject* source, bool send, int index, uint32_t word)
{
    if (send)
        session.store(index, word, source);
    else
        session.setImageWords(index, { word }, source, CodecSession::Change::Normalise);
}
} // namespace

void storeGainFrequency(
    CodecSession& session, QObject* source, bool send, int set, int band, GainFrequencyField field, double value)
{
    const int index = EqRegisters::gainFrequencyWord(set, band);
    // The old word is read first so the other field sharing it (frequency beside gain, type beside
    // Q) keeps its bits.
    const uint32_t old = session.word(index);
    storeWord(session, source, send, index,
        field == GainFrequencyField::Gain ? EqRegisters::withGain(old, value) : EqRegisters::withFrequency(old, value));
}

void storeQType(CodecSession& session, QObject* source, bool send, int set, int band, QTypeField field, double value)
{
    const int index = EqRegisters::qTypeWord(set, band);
    const uint32_t old = session.word(index);
    storeWord(session, source, send, index,
        field == QTypeField::Q ? EqRegisters::withQ(old, value) : EqRegisters::withType(old, value));
}

void storeAllEnable(CodecSession& session, QObject* source, bool send, int set, bool on)
{
    const int index = EqRegisters::headerWord(set);
    storeWord(session, source, send, index, EqRegisters::withAllEnable(session.word(index), on));
}
