// SPDX-License-Identifier: GPL-3.0-or-later
// Every reader of an equalizer band reads a stored field the same way: the page (a view of the
// equalizer model, here on words in memory), the model, the presets' set reader (which the
// command line, the fit and the EQ dialogs use), the EQ text export, the preset file's readable
// section and the set-load rule. Swept over every 16-bit value of the Q, gain and frequency
// fields.
#include "core/eq/eqmodel.h"
#include "core/eq/eqset.h"
#include "core/eq/eqsetload.h"
#include "core/eq/frequencydisplay.h"
#include "core/memoryregistermodel.h"
#include "pages/eq/eqpage.h"
#include "presets/eqtext.h"
#include "presets/presetfile.h"

#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

namespace
{
constexpr int kSet = 0; // ADC
constexpr int kBand = 2;
const int kGainFrequencyWord = EqRegisters::gainFrequencyWord(kSet, kBand);
const int kQTypeWord = EqRegisters::qTypeWord(kSet, kBand);

enum class Field { Q, Gain, Frequency };

// Band 2's words with `value` in the field and the other fields plain (1000 Hz, 0 dB, Q 1.0, peak).
std::pair<uint32_t, uint32_t> bandWords(Field field, uint32_t value)
{
    uint32_t gainFrequency = 1000u << EqRegisters::kFrequencyShift;
    uint32_t qType = 1000u;
    switch (field) {
    case Field::Q:
        qType = value;
        break;
    case Field::Gain:
        gainFrequency = (gainFrequency & ~EqRegisters::kGainMask) | value;
        break;
    case Field::Frequency:
        gainFrequency = value << EqRegisters::kFrequencyShift;
        break;
    }
    return { gainFrequency, qType };
}

double fieldOf(Field field, double frequencyHz, double gainDb, double q)
{
    return field == Field::Q ? q : field == Field::Gain ? gainDb : frequencyHz;
}

// The values the page's own box would be checked for as well: every tie of the Q field's
// rounding (x50), and a spread of the rest.
bool pageSample(uint32_t value)
{
    return value % 50 == 0 || value % 97 == 0;
}
} // namespace

class TestEqReaders : public QObject
{
    Q_OBJECT

private slots:
    void everyReaderAgrees_data();
    void everyReaderAgrees();
    void modelStoresABandInOneCall();
    void modelFollowsOtherWriters();
    void normaliseForShowTouchesTheImageOnly();
};

void TestEqReaders::everyReaderAgrees_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("Q, 0 .. 65535") << int(Field::Q);
    QTest::newRow("gain, -3276.8 .. +3276.7 dB") << int(Field::Gain);
    QTest::newRow("frequency, 0 .. 65535 Hz") << int(Field::Frequency);
}

void TestEqReaders::everyReaderAgrees()
{
    QFETCH(int, field);
    const auto f = Field(field);
    MemoryRegisterModel registers;
    EqModel model(registers);
    EqPage page(registers);
    page.showFromModel();
    QDoubleSpinBox* boxes[] = { page.findChild<QDoubleSpinBox*>(QStringLiteral("spinBox_FRQ_2")),
        page.findChild<QDoubleSpinBox*>(QStringLiteral("spinBox_gain_2")),
        page.findChild<QDoubleSpinBox*>(QStringLiteral("spinBox_QV_2")) };
    const QRegularExpression exportLine(QStringLiteral("Filter 3: ON PK Fc (\\d+) Hz Gain (\\S+) dB Q (\\S+)\\n"));

    int checked = 0;
    for (uint32_t value = 0; value <= 0xFFFFu; ++value) {
        const auto [gainFrequency, qType] = bandWords(f, value);
        registers.setImageWords(kGainFrequencyWord, { gainFrequency, qType }, nullptr, RegisterModel::Change::Load);
        const QString at = QStringLiteral("stored %1").arg(value);

        // The set-load rule is the reference.
        const EqSetLoad::ShownBand shown = EqSetLoad::shownBand(gainFrequency, qType);
        const double expected = fieldOf(f, shown.frequencyHz, shown.gainDb, shown.q);

        const EqBand band = model.band(kSet, kBand);
        QVERIFY2(fieldOf(f, band.frequencyHz, band.gainDb, band.q) == expected, qPrintable(at));

        RegisterWords words {};
        words[size_t(kGainFrequencyWord)] = gainFrequency;
        words[size_t(kQTypeWord)] = qType;
        const DeviceBand read = readSet(words, EqSet::Adc)[kBand];
        QVERIFY2(fieldOf(f, read.frequencyHz, read.gainDb(), read.q()) == expected, qPrintable(at));

        const QRegularExpressionMatch line = exportLine.match(exportEqText(words, EqSet::Adc));
        QVERIFY2(line.hasMatch(), qPrintable(at));
        const double exported
            = fieldOf(f, line.captured(1).toDouble(), line.captured(2).toDouble(), line.captured(3).toDouble());
        QVERIFY2(exported == expected, qPrintable(at + QStringLiteral(": EQ text ") + line.captured(0)));

        if (!pageSample(value))
            continue;
        Preset preset;
        preset.words = words;
        const QJsonObject json = QJsonDocument::fromJson(PresetFile::toJson(preset))
                                     .object()
                                     .value(QLatin1String("eq"))
                                     .toObject()
                                     .value(QLatin1String("adc"))
                                     .toObject()
                                     .value(QLatin1String("bands"))
                                     .toArray()
                                     .at(kBand)
                                     .toObject();
        QVERIFY2(fieldOf(f, json.value(QLatin1String("frequencyHz")).toDouble(),
                     json.value(QLatin1String("gainDb")).toDouble(), json.value(QLatin1String("q")).toDouble())
                == expected,
            qPrintable(at + QStringLiteral(": preset file")));

        page.showFromModel();
        const double onPage = fieldOf(f, page.bandFrequency(kBand), page.bandGain(kBand), page.bandQ(kBand));
        QVERIFY2(onPage == expected, qPrintable(at + QStringLiteral(": page ") + QString::number(onPage)));
        // The box shows it: the frequency in the display mode for it, at that mode's decimals.
        QDoubleSpinBox* box = boxes[f == Field::Frequency ? 0 : f == Field::Gain ? 1 : 2];
        double inBox = expected;
        if (f == Field::Frequency) {
            const FrequencyDisplay::Mode mode = FrequencyDisplay::modeFor(expected);
            inBox = EqSetLoad::heldValue(mode.value, mode.decimals, mode.minimum, box->maximum());
        }
        QVERIFY2(box->value() == inBox, qPrintable(at + QStringLiteral(": box ") + box->text()));
        ++checked;
    }
    QVERIFY(checked > 1000);
}

void TestEqReaders::modelStoresABandInOneCall()
{
    MemoryRegisterModel registers;
    EqModel model(registers);
    QSignalSpy stores(&registers, &RegisterModel::wordsChanged);
    QSignalSpy changed(&model, &EqModel::bandsChanged);
    EqBand band = model.band(1, 3);
    band.frequencyHz = 1230.0001; // 1.23 typed in kilohertz
    band.gainDb = -3.5;
    band.q = 32.3;
    band.type = int(EqFilterType::LowShelf);
    QVERIFY(model.setBand(1, 3, band, this));

    // Both words in one store, each field as the page stores it, and the band reads back with
    // the frequency as it was given.
    QCOMPARE(stores.size(), 1);
    QCOMPARE(registers.stored(),
        (QVector<QPair<int, uint32_t>> { { EqRegisters::gainFrequencyWord(1, 3), (1230u << 16) | 0xFFDDu },
            { EqRegisters::qTypeWord(1, 3), (3u << 16) | 32300u } }));
    QCOMPARE(stores.at(0).at(2).value<QObject*>(), this);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QCOMPARE(model.band(1, 3), band);

    // The same band again stores nothing.
    registers.clearStored();
    QVERIFY(model.setBand(1, 3, band, this));
    QVERIFY(registers.stored().isEmpty());
}

void TestEqReaders::modelFollowsOtherWriters()
{
    MemoryRegisterModel registers;
    EqModel model(registers);
    EqBand band = model.band(0, 0);
    band.frequencyHz = 500.0001;
    model.setBand(0, 0, band);
    QSignalSpy changed(&model, &EqModel::bandsChanged);

    // A word of the DAC set changes only that set; a load of the ADC set's word brings the band
    // to the stored whole hertz.
    registers.setImageWords(EqRegisters::headerWord(1), { 1u }, nullptr, RegisterModel::Change::Load);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QCOMPARE(model.band(0, 0).frequencyHz, 500.0001);
    registers.setImageWords(EqRegisters::gainFrequencyWord(0, 0), { 500u << 16 }, nullptr, RegisterModel::Change::Read);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 0);
    QCOMPARE(model.band(0, 0).frequencyHz, 500.0);
}

void TestEqReaders::normaliseForShowTouchesTheImageOnly()
{
    MemoryRegisterModel registers;
    EqModel model(registers);
    registers.setImageWords(EqRegisters::qTypeWord(0, 1), { (2u << 16) | 707u }, nullptr, RegisterModel::Change::Load);
    QSignalSpy changes(&registers, &RegisterModel::wordsChanged);
    QVERIFY(model.normaliseForShow(0, this));
    QCOMPARE(registers.word(EqRegisters::qTypeWord(0, 1)), (2u << 16) | 700u);
    QVERIFY(registers.stored().isEmpty()); // no edit, nothing for a device
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(3).value<RegisterModel::Change>(), RegisterModel::Change::Normalise);
    QVERIFY(!model.normaliseForShow(0, this));
}

QTEST_MAIN(TestEqReaders)
#include "tst_eqreaders.moc"
