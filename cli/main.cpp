// SPDX-License-Identifier: GPL-3.0-or-later
// korvi-cli: presets, EQ text files and target fits from the command line, with or without a
// device. Every failure prints one clear message on stderr and ends with a non-zero code:
//   1 the device (none found, several found, open, read, write or SAVE failed)
//   2 the command line (unknown command or option, missing argument, a choice to make)
//   3 an input file (missing, unreadable, or not valid for its kind)
//   4 --verify found words that differ from the preset (apply), or a measured residual worse
//     than predicted by more than --margin (tune)
//   5 an output file could not be written

#include "cli/clidevice.h"
#include "cli/cliexit.h"
#include "cli/measurecommands.h"
#include "core/volume/volumegain.h"
#include "presets/eqfit.h"
#include "presets/eqresponse.h"
#include "presets/eqtext.h"
#include "presets/fileaccess.h"
#include "presets/presetfile.h"
#include "presets/targetcurve.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace
{

// A function-local static, created on first use and shared by every caller in this file.
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// Returns the code it is given, so a caller can print and exit in one statement as "return
// fail(...)". Qt::endl also flushes, so the message appears before the process ends.
int fail(int code, const QString& message)
{
    err() << "korvi-cli: " << message << Qt::endl;
    return code;
}

// Printed on its own for --help, and appended to usage errors so the user sees the expected form
// right after the complaint.
const QString kUsageText
    = QStringLiteral("usage:\n"
                     "  korvi-cli devices\n"
                     "  korvi-cli read [-o preset.json]\n"
                     "  korvi-cli apply preset.json [--save] [--verify]\n"
                     "  korvi-cli eq import FILE --set adc|dac [-i preset.json] [-o preset.json] [--first-five|--fit] "
                     "[--apply-preamp]\n"
                     "  korvi-cli eq export --set adc|dac preset.json [-o FILE]\n"
                     "  korvi-cli eq fit TARGET --set adc|dac [-i preset.json] -o preset.json [--apply-gain] "
                     "[--max-boost DB]\n"
                     "  korvi-cli eq copy --from adc|dac -i preset.json -o preset.json\n"
                     "  korvi-cli measure [--virtual-device [--virtual-transducer FILE]] [--output NAME --input NAME] "
                     "[--sweeps N] [--set adc|dac] -o response.csv|response.txt\n"
                     "  korvi-cli measure --list-audio\n"
                     "  korvi-cli tune --target flat|tilt:DB_PER_OCTAVE|FILE --set adc|dac [--apply] [--verify] "
                     "[--margin DB] [--max-boost DB] [-o preset.json]\n"
                     "measure and tune also take --level DBFS, --sweep-seconds S, --smoothing N (1/N octave), "
                     "--window MS\n"
                     "device options (devices, read, apply, and import/fit without -i):\n"
                     "  --virtual-device   list the software codec after the real devices\n"
                     "  --device PATH      the device to use when several are listed\n"
                     "  --virtual-flash DIR  where the software codec keeps its flash "
                     "(default: $KORVI_VIRTUAL_FLASH_DIR, else the user's data folder)\n");

// One parser holds the options of every command except measure and tune. Each run function reads
// only the options it uses, so an option meant for another command is accepted and ignored rather
// than rejected.
struct Command : CliDeviceCommand {
    QCommandLineOption output { { QStringLiteral("o"), QStringLiteral("output") }, QString(), QStringLiteral("file") };
    QCommandLineOption input { { QStringLiteral("i"), QStringLiteral("input") }, QString(), QStringLiteral("file") };
    QCommandLineOption set { QStringLiteral("set"), QString(), QStringLiteral("adc|dac") };
    QCommandLineOption from { QStringLiteral("from"), QString(), QStringLiteral("adc|dac") };
    QCommandLineOption save { QStringLiteral("save") };
    QCommandLineOption verify { QStringLiteral("verify") };
    QCommandLineOption firstFive { QStringLiteral("first-five") };
    QCommandLineOption fit { QStringLiteral("fit") };
    QCommandLineOption applyPreamp { QStringLiteral("apply-preamp") };
    QCommandLineOption applyGain { QStringLiteral("apply-gain") };
    QCommandLineOption maxBoost { QStringLiteral("max-boost"), QString(), QStringLiteral("dB") };

    Command()
    {
        // ParseAsOptions lets options follow positional arguments, as in "apply preset.json
        // --save".
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        parser.addOptions({ virtualDevice, device, virtualFlash, output, input, set, from, save, verify, firstFive, fit,
            applyPreamp, applyGain, maxBoost });
    }
};

// Reads `path` as UTF-8 text and parses it with `parse` (a parser of this library:
// bool(const QString&, T*, QString*)); on failure prints why, naming the file.
template <typename T, typename Parse> int parseFile(const QString& path, T* out, Parse parse)
{
    // Returns kOk, which is 0, on success, so callers write "if (const int rc = parseFile(...))
    // return rc;" and pass any failure code straight up.
    QString text;
    QString error;
    // Files larger than FileAccess::kMaxTextBytes are refused by the reader. Either way the
    // message names the file.
    if (!FileAccess::readTextFile(path, FileAccess::kMaxTextBytes, &text, &error))
        return fail(kBadInput, QStringLiteral("%1: cannot open: %2").arg(path, error));
    if (!parse(text, out, &error))
        return fail(kBadInput, QStringLiteral("%1: %2").arg(path, error));
    return kOk;
}

// Writes `bytes` atomically to `path`, or to stdout when `path` is empty.
bool writeOutput(const QString& path, const QByteArray& bytes, QString* error)
{
    // An empty path means no -o was given: "read" without -o prints the preset JSON to stdout.
    if (path.isEmpty()) {
        out() << QString::fromUtf8(bytes);
        out().flush();
        return true;
    }
    return PresetFile::writeAtomically(path, bytes, error);
}

// The words to start from: the -i preset, or what the device holds now.
int baseWords(const Command& c, Preset* preset)
{
    // -i wins, and then no device is opened at all, so import and fit with -i work without
    // hardware. Otherwise the device's current words, product and serial become the base.
    QString error;
    if (c.parser.isSet(c.input)) {
        if (!PresetFile::load(c.parser.value(c.input), preset, &error))
            return fail(kBadInput, error);
        return kOk;
    }
    CliDevice device(c.deviceOptions());
    if (!device.open(&error) || !device.readAll(&preset->words, &error))
        return fail(kDeviceFailed, error);
    preset->deviceProduct = device.product();
    preset->deviceSerial = device.serial();
    return kOk;
}

// Takes the preset by value, so stamping the current UTC date here leaves the caller's copy
// unchanged.
int savePreset(const Command& c, Preset preset)
{
    preset.date = QDateTime::currentDateTimeUtc();
    QString error;
    if (!PresetFile::save(c.parser.value(c.output), preset, &error))
        return fail(kOutputFailed, error);
    return kOk;
}

// When --set is absent, its value is empty and fails to parse, so false returns without a message.
// The caller then prints the usage.
bool needSet(const Command& c, EqSet* set)
{
    if (parseEqSet(c.parser.value(c.set), set))
        return true;
    if (c.parser.isSet(c.set)) // the usage that follows says what is expected; name what was given
        err() << QStringLiteral("korvi-cli: --set takes adc or dac, not \"%1\"").arg(c.parser.value(c.set)) << Qt::endl;
    return false;
}

// Lists devices without opening any. An empty list is a device failure (exit 1), matching what
// open() reports.
int runDevices(const Command& c)
{
    CliDevice device(c.deviceOptions());
    const QStringList entries = device.list();
    if (entries.isEmpty())
        return fail(kDeviceFailed,
            QStringLiteral("no device found (is it plugged in? --virtual-device lists the software codec)"));
    for (const QString& e : entries)
        out() << e.section(QLatin1Char('|'), 1) << '\t' << e.section(QLatin1Char('|'), 0, 0) << Qt::endl;
    return kOk;
}

// The whole device is read into a fresh preset stamped with product, serial and the current UTC
// date. writeOutput sends it to -o, or to stdout when -o is absent.
int runRead(const Command& c)
{
    CliDevice device(c.deviceOptions());
    Preset preset;
    QString error;
    if (!device.open(&error) || !device.readAll(&preset.words, &error))
        return fail(kDeviceFailed, error);
    preset.deviceProduct = device.product();
    preset.deviceSerial = device.serial();
    preset.date = QDateTime::currentDateTimeUtc();
    if (!writeOutput(c.parser.value(c.output), PresetFile::toJson(preset), &error))
        return fail(kOutputFailed, error);
    return kOk;
}

// Steps run in a fixed order: load the file, open, read current words, write only those that
// differ, optionally read back and compare, then optionally SAVE. Each step stops the command on
// failure.
int runApply(const Command& c, const QStringList& args)
{
    if (args.size() != 1)
        return fail(kBadUsage, QStringLiteral("apply takes one preset file\n") + kUsageText);
    Preset preset;
    QString error;
    // The file is checked completely before the device is touched.
    if (!PresetFile::load(args.front(), &preset, &error))
        return fail(kBadInput, error);
    CliDevice device(c.deviceOptions());
    RegisterWords current {};
    int written = 0;
    // The words are read before writing because writeChanged needs the device's current state to
    // skip unchanged words.
    if (!device.open(&error) || !device.readAll(&current, &error)
        || !device.writeChanged(current, preset.words, &written, &error))
        return fail(kDeviceFailed, error);
    out() << written << " word(s) written" << Qt::endl;
    // Verify rereads all words rather than trusting the write results. A mismatch returns before
    // the SAVE step, so a preset that did not land is never stored to flash.
    if (c.parser.isSet(c.verify)) {
        RegisterWords back {};
        if (!device.readAll(&back, &error))
            return fail(kDeviceFailed, error);
        QStringList differ;
        // For example, word 7 holding 0x1a where the preset has 0x1b prints "word 7: device
        // 0x0000001a, preset 0x0000001b". Every differing word is listed, not just the first.
        for (size_t i = 0; i < back.size(); ++i) {
            if (back[i] != preset.words[i])
                differ << QStringLiteral("word %1: device 0x%2, preset 0x%3")
                              .arg(i)
                              .arg(back[i], 8, 16, QLatin1Char('0'))
                              .arg(preset.words[i], 8, 16, QLatin1Char('0'));
        }
        if (!differ.isEmpty())
            return fail(kVerifyFailed,
                QStringLiteral("verify: %1 word(s) differ; not saved\n  %2")
                    .arg(differ.size())
                    .arg(differ.join(QStringLiteral("\n  "))));
        out() << "verified: the device holds the preset" << Qt::endl;
    }
    if (c.parser.isSet(c.save)) {
        if (!device.save(&error))
            return fail(kDeviceFailed, error);
        out() << "saved to the device's flash" << Qt::endl;
    }
    return kOk;
}

// The negative width left-aligns the filter type name in 9 characters; the other fields are
// right-aligned, so bands line up in columns.
void printBands(const RegisterWords& words, EqSet set)
{
    for (const DeviceBand& b : readSet(words, set))
        out() << QStringLiteral("  %1 %2 Hz %3 dB Q %4")
                     .arg(filterTypeName(b.type), -9)
                     .arg(b.frequencyHz, 5)
                     .arg(b.gainDb(), 5, 'f', 1)
                     .arg(b.q(), 4, 'f', 1)
              << Qt::endl;
}

// The fit of a set to `target`, stored into `preset`; the offset becomes the set's digital gain
// with --apply-gain.
int fitInto(const Command& c, const TargetCurve& target, EqSet set, Preset* preset)
{
    // Without --max-boost, FitOptions keeps its default limit. A given value must be a finite
    // number of at least 0: "6" passes, while "-1", "abc" and "inf" give exit 2.
    FitOptions options;
    if (c.parser.isSet(c.maxBoost)) {
        bool ok = false;
        options.maxBoostDb = c.parser.value(c.maxBoost).toDouble(&ok);
        if (!ok || !std::isfinite(options.maxBoostDb) || options.maxBoostDb < 0)
            return fail(kBadUsage, QStringLiteral("--max-boost needs a level of 0 dB or more"));
    }
    const FitResult fit = fitBands(target, options);
    // The fitted bands replace the chosen set's bands in the base words, then withAllEnable is
    // applied to that set with true. The other set's words are left as they were.
    preset->words = withAllEnable(writeSet(preset->words, set, fit.bands), set, true);
    out() << QStringLiteral("fit: RMS %1 dB, max %2 dB over %3 - %4 after an offset of %5 dB")
                 .arg(fit.score.rmsDb, 0, 'f', 2)
                 .arg(fit.score.maxDb, 0, 'f', 2)
                 .arg(fitFrequencyText(fit.scoredFromHz), fitFrequencyText(fit.scoredToHz))
                 .arg(fit.score.offsetDb, 0, 'f', 2)
          << Qt::endl;
    out() << QStringLiteral("largest boost: %1 dB (limit %2 dB)")
                 .arg(fit.maxBoostDb, 0, 'f', 1)
                 .arg(options.maxBoostDb, 0, 'f', 1)
          << Qt::endl;
    printBands(preset->words, set);
    // When the needed gain is outside VolumeGain's range, suggestedGainDb is the nearest value it
    // holds. That value is what --apply-gain writes.
    if (fit.gainOutOfRange())
        out() << QStringLiteral("the fit needs a digital gain of %1 dB, beyond its range of %2 to %3 dB: the nearest "
                                "it holds is %4 dB")
                     .arg(fit.neededGainDb, 0, 'f', 1)
                     .arg(VolumeGain::kMinDb, 0, 'f', 0)
                     .arg(VolumeGain::kMaxDb, 0, 'f', 0)
                     .arg(fit.suggestedGainDb, 0, 'f', 1)
              << Qt::endl;
    // The digital gain is written only on request. Otherwise the words keep the base gain and the
    // suggestion is only printed.
    if (c.parser.isSet(c.applyGain)) {
        preset->words = withDigitalGain(preset->words, set, fit.suggestedGainDb);
        out() << QStringLiteral("digital gain set to %1 dB").arg(fit.suggestedGainDb, 0, 'f', 1) << Qt::endl;
    } else {
        out() << QStringLiteral("suggested digital gain: %1 dB (--apply-gain sets it)")
                     .arg(fit.suggestedGainDb, 0, 'f', 1)
              << Qt::endl;
    }
    return kOk;
}

// Every check on the command line and the file runs before baseWords, so a device is never opened
// for a file that would be rejected.
int runEqImport(const Command& c, const QStringList& args)
{
    EqSet set;
    if (args.size() != 1 || !needSet(c, &set))
        return fail(kBadUsage, QStringLiteral("eq import needs FILE and --set adc|dac\n") + kUsageText);
    if (c.parser.isSet(c.firstFive) && c.parser.isSet(c.fit))
        return fail(kBadUsage, QStringLiteral("--first-five and --fit exclude each other"));
    EqText eq;
    if (const int rc = parseFile(args.front(), &eq, parseEqText))
        return rc;
    // A file whose filters are all off is refused with its parser notes printed first. A GraphicEQ
    // file gets a hint to use "eq fit" instead.
    if (eq.filters.isEmpty()) {
        for (const QString& note : eq.notes)
            err() << note << Qt::endl;
        return fail(kBadInput,
            eq.graphicEq
                ? QCoreApplication::translate(
                    "korvi-cli", "%1 holds a GraphicEQ curve and no filter that is ON: it is a target, use eq fit")
                      .arg(args.front())
                : QCoreApplication::translate("korvi-cli", "%1 holds no filter that is ON; nothing was changed")
                      .arg(args.front()));
    }
    // A set holds 5 bands, so a file with, say, 8 filters needs a choice: --fit or --first-five.
    // Without one, the command exits with 2. Five or fewer filters are imported as written.
    if (eq.filters.size() > 5 && !c.parser.isSet(c.firstFive) && !c.parser.isSet(c.fit))
        return fail(kBadUsage,
            QStringLiteral("%1 has %2 filters and a set has 5: pass --fit to fit the 5 bands to the response of all "
                           "of them, or --first-five to take the first five")
                .arg(args.front())
                .arg(eq.filters.size()));
    Preset preset;
    if (const int rc = baseWords(c, &preset))
        return rc;

    // The fit path always saves the preset and has no dry run; importEqText is not used on this
    // path.
    if (c.parser.isSet(c.fit)) {
        // The target is the file's own response, from the filters as written (not rounded).
        if (const int rc = fitInto(c, textResponse(eq), set, &preset))
            return rc;
        return savePreset(c, preset);
    }

    const EqImport imported = importEqText(preset.words, set, eq);
    for (const EqChange& change : imported.changes)
        out() << "changed: " << change.text << Qt::endl;
    preset.words = imported.words;
    // suggestedGainDb is optional and is handled only when importEqText produced it. It is applied
    // only with --apply-preamp.
    if (imported.suggestedGainDb) {
        if (c.parser.isSet(c.applyPreamp)) {
            preset.words = withDigitalGain(preset.words, set, *imported.suggestedGainDb);
            out() << QStringLiteral("digital gain set to %1 dB").arg(*imported.suggestedGainDb, 0, 'f', 1) << Qt::endl;
        } else {
            out() << QStringLiteral("preamp: suggested digital gain %1 dB (--apply-preamp sets it)")
                         .arg(*imported.suggestedGainDb, 0, 'f', 1)
                  << Qt::endl;
        }
    }
    printBands(preset.words, set);
    // Without -o, import reports the changes and bands but writes nothing.
    if (!c.parser.isSet(c.output)) {
        out() << "dry run: nothing written (-o FILE writes the preset)" << Qt::endl;
        return kOk;
    }
    return savePreset(c, preset);
}

// The preset file is the only input, so no device is touched. The exported text goes to -o, or to
// stdout when -o is absent.
int runEqExport(const Command& c, const QStringList& args)
{
    EqSet set;
    if (args.size() != 1 || !needSet(c, &set))
        return fail(kBadUsage, QStringLiteral("eq export needs --set adc|dac and a preset file\n") + kUsageText);
    Preset preset;
    QString error;
    if (!PresetFile::load(args.front(), &preset, &error))
        return fail(kBadInput, error);
    // The Preamp keeps the exported set from clipping where it is played.
    if (!writeOutput(c.parser.value(c.output), exportEqText(preset.words, set, true).toUtf8(), &error))
        return fail(kOutputFailed, error);
    return kOk;
}

// Unlike import, fit requires -o, since its result only exists in the written preset.
int runEqFit(const Command& c, const QStringList& args)
{
    EqSet set;
    if (args.size() != 1 || !needSet(c, &set) || !c.parser.isSet(c.output))
        return fail(kBadUsage, QStringLiteral("eq fit needs TARGET, --set adc|dac and -o\n") + kUsageText);
    TargetCurve target;
    // On failure, the file is reread as an EQ text only to print a better hint. parseFile has
    // already printed its own error, and its kBadInput code is what is returned.
    if (const int rc = parseFile(args.front(), &target, parseTargetCurve)) {
        // An EQ text is no target: its own response is fitted by "eq import --fit".
        QString text;
        QString ignored;
        EqText eq;
        if (FileAccess::readTextFile(args.front(), FileAccess::kMaxTextBytes, &text, &ignored)
            && parseEqText(text, &eq, &ignored) && !eq.filters.isEmpty())
            err() << QStringLiteral("korvi-cli: %1 is an EQ text (ParametricEQ), not a target curve: use "
                                    "\"korvi-cli eq import %1 --set %2 --fit\" to fit the bands to its response")
                         .arg(args.front(), c.parser.value(c.set))
                  << Qt::endl;
        return rc;
    }
    Preset preset;
    if (const int rc = baseWords(c, &preset))
        return rc;
    if (const int rc = fitInto(c, target, set, &preset))
        return rc;
    return savePreset(c, preset);
}

int runEqCopy(const Command& c, const QStringList& args)
{
    EqSet from;
    // -i is mandatory here, so baseWords always loads the file and never opens a device.
    if (!args.isEmpty() || !parseEqSet(c.parser.value(c.from), &from) || !c.parser.isSet(c.input)
        || !c.parser.isSet(c.output))
        return fail(kBadUsage, QStringLiteral("eq copy needs --from adc|dac, -i and -o\n") + kUsageText);
    Preset preset;
    if (const int rc = baseWords(c, &preset))
        return rc;
    // The target is always the other set: --from adc copies into dac, and --from dac copies into
    // adc.
    const EqSet to = from == EqSet::Adc ? EqSet::Dac : EqSet::Adc;
    preset.words = copySet(preset.words, from, to);
    out() << QStringLiteral("%1 set copied to the %2 set").arg(eqSetName(from), eqSetName(to)) << Qt::endl;
    return savePreset(c, preset);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The same name as the window program, so the virtual codec finds the same flash.
    QCoreApplication::setApplicationName(QStringLiteral("velmo-korvi"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.11"));
#ifdef Q_OS_WIN
    // Messages name files in any script: UTF-8 on Windows too (the console is told so), not
    // the ANSI code page, which has no characters for most of them.
    SetConsoleOutputCP(CP_UTF8);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    out().setCodec("UTF-8");
    err().setCodec("UTF-8");
#endif
#endif

    QStringList args = app.arguments();
    // With no command, the usage goes to stderr and the exit code is 2. An explicit --help or -h
    // prints to stdout and exits with 0.
    if (args.size() < 2 || args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h")) {
        (args.size() < 2 ? err() : out()) << kUsageText;
        return args.size() < 2 ? kBadUsage : kOk;
    }
    // "eq import" and friends: fold the two words into one command name.
    QString name = args.at(1);
    // consumed counts the program name plus the command words. For "korvi-cli eq import x.txt
    // --set dac", name becomes "eq import", consumed is 3, and the parser sees the program name
    // followed by "x.txt --set dac".
    int consumed = 2;
    if (name == QLatin1String("eq")) {
        if (args.size() < 3)
            return fail(kBadUsage, QStringLiteral("eq needs import, export, fit or copy\n") + kUsageText);
        name += QLatin1Char(' ') + args.at(2);
        consumed = 3;
    }
    // measure and tune have their own option set, so they get the remaining arguments unparsed,
    // with the program name kept first.
    if (name == QLatin1String("measure") || name == QLatin1String("tune")) {
        const QStringList rest = QStringList { args.front() } + args.mid(consumed);
        return name == QLatin1String("measure") ? runMeasure(rest) : runTune(rest);
    }
    Command c;
    // The program name stays first because QCommandLineParser::parse treats the first element as
    // the application name.
    QStringList parserArgs { args.front() };
    parserArgs += args.mid(consumed);
    if (!c.parser.parse(parserArgs))
        return fail(kBadUsage, c.parser.errorText());
    const QStringList positional = c.parser.positionalArguments();

    // devices and read take no positional arguments. With one, they fall through to the
    // unknown-command error, so "korvi-cli read x" reports unknown command "read".
    if (name == QLatin1String("devices") && positional.isEmpty())
        return runDevices(c);
    if (name == QLatin1String("read") && positional.isEmpty())
        return runRead(c);
    if (name == QLatin1String("apply"))
        return runApply(c, positional);
    if (name == QLatin1String("eq import"))
        return runEqImport(c, positional);
    if (name == QLatin1String("eq export"))
        return runEqExport(c, positional);
    if (name == QLatin1String("eq fit"))
        return runEqFit(c, positional);
    if (name == QLatin1String("eq copy"))
        return runEqCopy(c, positional);
    // The message repeats the command words that were used, so "korvi-cli eq frob" reports unknown
    // command "eq frob".
    return fail(kBadUsage,
        QStringLiteral("unknown command \"%1\"\n").arg(args.mid(1, consumed - 1).join(QLatin1Char(' '))) + kUsageText);
}
