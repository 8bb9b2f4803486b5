// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eq/eqmodel.h"

#include "core/eq/eqsetload.h"

#include <cmath>

EqModel::EqModel(RegisterModel& registers, QObject* parent)
    : QObject(parent)
    , m_registers(registers)
{
    // Every word change, from this model or from elsewhere, reaches onWordsChanged.
    connect(&m_registers, &RegisterModel::wordsChanged, this, &EqModel::onWordsChanged);
}

EqBand EqModel::band(int set, int band) const
{
    EqBand shown = EqBandCodec::decodeShown(m_registers.word(EqRegisters::gainFrequencyWord(set, band)),
        m_registers.word(EqRegisters::qTypeWord(set, band)));
    const std::optional<double>& kept = m_frequency[size_t(set)][size_t(band)];
    // The kept frequency is used only while its truncation still equals the stored hertz. For
    // example, a kept 1230.0001 shows while the word holds 1230, but is ignored once the word
    // holds 1500.
    if (kept && std::trunc(*kept) == shown.frequencyHz)
        shown.frequencyHz = *kept;
    return shown;
}

EqModel::Bands EqModel::bands(int set) const
{
    Bands out;
    for (int j = 0; j < kBandCount; ++j)
        out[size_t(j)] = band(set, j);
    return out;
}

bool EqModel::allEnable(int set) const
{
    return EqRegisters::allEnableOf(m_registers.word(EqRegisters::headerWord(set)));
}

QVector<uint32_t> EqModel::encodedSet(int set, const Bands& values) const
{
    const int first = EqRegisters::headerWord(set);
    QVector<uint32_t> words;
    // The set's words start at its header word and are copied as stored, so fields that are not
    // re-encoded keep their exact bits.
    for (int i = 0; i < EqRegisters::kWordsPerSet; ++i)
        words << m_registers.word(first + i);
    for (int j = 0; j < kBandCount; ++j) {
        // The comparison is against band(), which includes the kept frequency, so a value equal to
        // what the page shows leaves its field alone.
        const EqBand now = band(set, j);
        const EqBand& to = values[size_t(j)];
        const DeviceBand device = EqBandCodec::quantise(to);
        uint32_t& gainFrequency = words[EqRegisters::gainFrequencyWord(set, j) - first];
        uint32_t& qType = words[EqRegisters::qTypeWord(set, j) - first];
        // Only the fields that change are encoded: a field the page does not hold exactly
        // (a type of 5..7) keeps its bits.
        if (to.frequencyHz != now.frequencyHz)
            gainFrequency = EqRegisters::withFrequency(gainFrequency, device.frequencyHz);
        if (to.gainDb != now.gainDb)
            gainFrequency = EqRegisters::withGain(gainFrequency, device.gainDb());
        if (to.q != now.q)
            qType = EqRegisters::withQ(qType, device.q());
        if (to.type != now.type)
            qType = EqRegisters::withType(qType, to.type);
    }
    return words;
}

void EqModel::keepFrequencies(int set, const Bands& values)
{
    for (int j = 0; j < kBandCount; ++j)
        m_frequency[size_t(set)][size_t(j)] = values[size_t(j)].frequencyHz;
}

bool EqModel::setBand(int set, int band, const EqBand& value, QObject* source)
{
    // The other bands are taken from band(), so they compare equal in encodedSet and their words
    // stay as they are.
    Bands values = bands(set);
    values[size_t(band)] = value;
    return setBands(set, values, source);
}

bool EqModel::setBands(int set, const Bands& values, QObject* source)
{
    const int first = EqRegisters::headerWord(set);
    const QVector<uint32_t> words = encodedSet(set, values);
    // The changed span only: a drag step stores one word, RESET the bands it moved.
    int from = 0;
    int to = words.size() - 1;
    // The unchanged words are trimmed from both ends. For example, if only word 3 differs, from
    // and to are both 3 and a single word is stored.
    while (from <= to && words[from] == m_registers.word(first + from))
        ++from;
    while (to >= from && words[to] == m_registers.word(first + to))
        --to;
    // If no word differs, as with 1230.0 Hz moved to 1230.4 Hz, only the kept frequencies change,
    // and the signal is emitted only if the shown bands differ.
    if (from > to) {
        // The words stay; a frequency that moved within its whole hertz still moves the band.
        const Bands before = bands(set);
        keepFrequencies(set, values);
        if (bands(set) != before)
            emit bandsChanged(set);
        return true;
    }
    // While m_storing is set, onWordsChanged ignores this set, so the store cannot clear the
    // frequencies kept just before it or emit a second signal.
    m_storing = true;
    // The shown bands are captured before any change, so a failed store can restore their
    // frequencies.
    const Bands before = bands(set);
    keepFrequencies(set, values);
    const bool stored = m_registers.storeWords(first + from, words.mid(from, to - from + 1), source);
    m_storing = false;
    // On failure the kept frequencies go back to the shown ones and no signal is emitted.
    if (!stored) {
        for (int j = 0; j < kBandCount; ++j)
            m_frequency[size_t(set)][size_t(j)] = before[size_t(j)].frequencyHz;
        return false;
    }
    emit bandsChanged(set);
    return true;
}

bool EqModel::setBandsInImage(int set, const Bands& values, QObject* source)
{
    const int first = EqRegisters::headerWord(set);
    m_storing = true;
    keepFrequencies(set, values);
    // The whole set is written to the image with Change::Normalise. The signal is emitted whatever
    // the call returns.
    const bool stored
        = m_registers.setImageWords(first, encodedSet(set, values), source, RegisterModel::Change::Normalise);
    m_storing = false;
    emit bandsChanged(set);
    return stored;
}

bool EqModel::setAllEnable(int set, bool on, QObject* source)
{
    const int index = EqRegisters::headerWord(set);
    return m_registers.storeWord(index, EqRegisters::withAllEnable(m_registers.word(index), on), source);
}

bool EqModel::normaliseForShow(int set, QObject* source)
{
    // The kept frequencies are dropped first, so every band afterwards shows its stored whole
    // hertz.
    m_frequency[size_t(set)].fill(std::nullopt);
    const int first = EqRegisters::headerWord(set);
    QVector<uint32_t> words;
    for (int i = 0; i < EqRegisters::kWordsPerSet; ++i)
        words << m_registers.word(first + i);
    const QVector<uint32_t> shown = EqSetLoad::normalisedSet(words);
    // If normalising changes nothing, nothing is written and false is returned.
    if (shown == words)
        return false;
    m_registers.setImageWords(first, shown, source, RegisterModel::Change::Normalise);
    return true;
}

void EqModel::onWordsChanged(int first, int last, QObject* source, RegisterModel::Change change)
{
    Q_UNUSED(source)
    Q_UNUSED(change)
    for (int set = 0; set < kSetCount; ++set) {
        const int setFirst = EqRegisters::headerWord(set);
        const int setLast = setFirst + EqRegisters::kWordsPerSet - 1;
        // The test is an inclusive range overlap between the changed words and the set's words.
        if (last < setFirst || first > setLast)
            continue;
        if (m_storing)
            continue; // setBands() says so itself once the words are in
        // A change made elsewhere invalidates the kept frequencies, because the words may no
        // longer hold them.
        m_frequency[size_t(set)].fill(std::nullopt);
        emit bandsChanged(set);
    }
}
