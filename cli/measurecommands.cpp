// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/measurecommands.h"

#include "audio/rtaudioio.h"
#include "cli/clidevice.h"
#include "cli/cliexit.h"
#include "device/virtualcodec.h"
#include "measure/codecpath.h"
#include "measure/measurement.h"
#include "measure/responsefile.h"
#include "measure/tuning.h"
#include "measure/virtualcodecaudio.h"
#include "presets/presetfile.h"
#include "presets/targetcurve.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

// Separate from main.cpp's stream of the same name, since each lives in its own anonymous
// namespace.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// Opens a new stderr stream per call; the stream flushes through Qt::endl before it goes out of
// scope.
int fail(int code, const QString& message)
{
    QTextStream err(stderr);
    err << "korvi-cli: " << message << Qt::endl;
    return code;
}

// Both commands' options. "-o" is the file written; "--output" and "--input" name the audio
// devices, as "korvi-cli measure --list-audio" shows them.
struct Options : CliDeviceCommand {
    QCommandLineOption transducer { QStringLiteral("virtual-transducer"), QString(), QStringLiteral("file") };
    QCommandLineOption noise { QStringLiteral("virtual-noise"), QString(), QStringLiteral("dBFS") };
    QCommandLineOption file { QStringLiteral("o"), QString(), QStringLiteral("file") };
    QCommandLineOption output { QStringLiteral("output"), QString(), QStringLiteral("name") };
    QCommandLineOption input { QStringLiteral("input"), QString(), QStringLiteral("name") };
    QCommandLineOption listAudio { QStringLiteral("list-audio") };
    // The defaults are given as strings, so value() returns them when the option is absent, and
    // prepare checks them the same way as typed values.
    QCommandLineOption sweeps { QStringLiteral("sweeps"), QString(), QStringLiteral("n"), QStringLiteral("1") };
    QCommandLineOption level { QStringLiteral("level"), QString(), QStringLiteral("dBFS"), QStringLiteral("-12") };
    QCommandLineOption seconds { QStringLiteral("sweep-seconds"), QString(), QStringLiteral("s"),
        QStringLiteral("2.7") };
    QCommandLineOption smoothing { QStringLiteral("smoothing"), QString(), QStringLiteral("n"), QStringLiteral("0") };
    QCommandLineOption window { QStringLiteral("window"), QString(), QStringLiteral("ms"), QStringLiteral("500") };
    QCommandLineOption set { QStringLiteral("set"), QString(), QStringLiteral("adc|dac") };
    QCommandLineOption target { QStringLiteral("target"), QString(), QStringLiteral("flat|tilt:dB|file") };
    QCommandLineOption apply { QStringLiteral("apply") };
    QCommandLineOption verify { QStringLiteral("verify") };
    // The default 0.1 dB is the amount by which tune --verify lets the measured residual exceed
    // the predicted one.
    QCommandLineOption margin { QStringLiteral("margin"), QString(), QStringLiteral("dB"), QStringLiteral("0.1") };
    QCommandLineOption maxBoost { QStringLiteral("max-boost"), QString(), QStringLiteral("dB") };

    Options()
    {
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        parser.addOptions({ virtualDevice, device, virtualFlash, transducer, noise, file, output, input, listAudio,
            sweeps, level, seconds, smoothing, window, set, target, apply, verify, margin, maxBoost });
    }
};

// Rejects non-numbers, NaN, infinities and values outside [low, high], inclusive at both ends.
// *value is written even when the check fails.
bool number(const QString& text, double low, double high, double* value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && std::isfinite(*value) && *value >= low && *value <= high;
}

// Everything a measurement needs, checked before any sound is made.
struct Session {
    // Always created by prepare, even when opening fails, because runTune reads its product and
    // serial later.
    std::unique_ptr<CliDevice> device;
    std::unique_ptr<AudioIo> audio;
    MeasureSettings settings;
    // True only when the device opened and all words were read. words then hold what the device
    // held before measuring.
    bool deviceOpen = false;
    RegisterWords words {};
};

// All numeric options are checked before a device is opened or any audio is set up, and the first
// bad one ends the command. A device that fails to open is an error only when needDevice is set.
int prepare(const Options& o, bool needDevice, Session* s)
{
    double value = 0.0;
    // The floor comparison rejects fractions: "2.5" is within range but refused, while "64" is
    // accepted.
    if (!number(o.parser.value(o.sweeps), 1, 64, &value) || value != std::floor(value))
        return fail(kBadUsage, QStringLiteral("--sweeps takes a whole number from 1 to 64"));
    s->settings.sweeps = int(value);
    if (!number(o.parser.value(o.level), -60, -1, &value))
        return fail(kBadUsage, QStringLiteral("--level takes a level from -60 to -1 dBFS"));
    s->settings.sweep.levelDbfs = value;
    if (!number(o.parser.value(o.seconds), 0.5, 30, &value))
        return fail(kBadUsage, QStringLiteral("--sweep-seconds takes a length from 0.5 to 30 s"));
    // Seconds become samples at the sweep's sample rate, truncated. With a rate of 48000, the
    // default 2.7 s gives 129600 samples.
    s->settings.sweep.sweepSamples = int(value * s->settings.sweep.sampleRate);
    if (!number(o.parser.value(o.smoothing), 0, 48, &value) || value != std::floor(value))
        return fail(kBadUsage, QStringLiteral("--smoothing takes 0 (none) or n for 1/n octave, up to 48"));
    s->settings.smoothing = int(value);
    if (!number(o.parser.value(o.window), 2, 1000, &value))
        return fail(kBadUsage, QStringLiteral("--window takes the time after the peak to use, 2 to 1000 ms"));
    s->settings.window.postMs = value;
    if (o.parser.isSet(o.transducer) && !o.parser.isSet(o.virtualDevice))
        return fail(kBadUsage, QStringLiteral("--virtual-transducer goes with --virtual-device"));

    // The open error is kept in error so the virtual-audio check below can repeat it.
    s->device = std::make_unique<CliDevice>(o.deviceOptions());
    QString error;
    s->deviceOpen = s->device->open(&error) && s->device->readAll(&s->words, &error);
    if (!s->deviceOpen && needDevice)
        return fail(kDeviceFailed, error);

    const QString virtualName = QString::fromLatin1(VirtualCodecAudio::kDeviceName);
    // The virtual audio path is used only with --virtual-device and when --output and --input are
    // each unset or name the virtual device. For example, "--virtual-device --output Speakers"
    // measures through a real card.
    const bool virtualAudio = o.parser.isSet(o.virtualDevice)
        && (!o.parser.isSet(o.output) || o.parser.value(o.output) == virtualName)
        && (!o.parser.isSet(o.input) || o.parser.value(o.input) == virtualName);
    if (virtualAudio) {
        VirtualCodec* codec = s->device->virtualCodec();
        // The virtual audio is driven by the codec's words, so it needs the codec open; without it
        // there is nothing to measure.
        if (!s->deviceOpen || !codec)
            return fail(kDeviceFailed, QStringLiteral("the virtual codec is not open: %1").arg(error));
        VirtualAudioOptions v;
        v.transducer = defaultTransducer();
        QString why;
        if (o.parser.isSet(o.transducer)
            && !VirtualCodecAudio::loadTransducer(o.parser.value(o.transducer), &v.transducer, &why))
            return fail(kBadInput, why);
        if (o.parser.isSet(o.noise) && !number(o.parser.value(o.noise), -160, -10, &v.noiseDbfs))
            return fail(kBadUsage, QStringLiteral("--virtual-noise takes a level from -160 to -10 dBFS"));
        // Returns before the longer tail below is set, so the virtual path keeps the default tail.
        s->audio = std::make_unique<VirtualCodecAudio>(VirtualCodecAudio::wordsOf(codec), v);
        return kOk;
    }
    s->audio = std::make_unique<RtAudioIo>();
    s->settings.audio.outputDevice = o.parser.value(o.output);
    s->settings.audio.inputDevice = o.parser.value(o.input);
    // A sound card's round trip is longer than the virtual codec's: a longer tail.
    s->settings.sweep.tailSamples = s->settings.sweep.sampleRate / 2;
    return kOk;
}

// Any error text from devices() counts as a failure, even if some devices were returned.
int listAudio(AudioIo& audio)
{
    QString error;
    const std::vector<AudioDeviceInfo> list = audio.devices(&error);
    if (!error.isEmpty())
        return fail(kDeviceFailed, error);
    for (const AudioDeviceInfo& d : list)
        out() << d.name << '\t' << d.outputChannels << " out, " << d.inputChannels << " in"
              << (d.defaultOutput ? ", default output" : "") << (d.defaultInput ? ", default input" : "") << Qt::endl;
    return kOk;
}

// One measurement; on success `path` is the response of the set's path (the other set and
// its gain divided out when the codec is open).
int measureOnce(Session& s, EqSet set, FrequencyResponse* path, const char* what)
{
    MeasureResult result;
    QString error;
    int lastPercent = -10;
    // Prints each 10 % step reached. lastPercent starts at -10 so 0 % is printed first. A jump
    // from 0 to 37 % prints 30 %, and the next line waits until 40 %.
    const auto progress = [&](double fraction, float) {
        const int percent = int(fraction * 100.0);
        if (percent >= lastPercent + 10) {
            lastPercent = percent - percent % 10;
            QTextStream(stderr) << what << ": " << lastPercent << " %" << Qt::endl;
        }
    };
    if (!measure(*s.audio, s.settings, progress, nullptr, &result, &error))
        return fail(kDeviceFailed, QStringLiteral("measurement failed: %1").arg(error));
    out() << QStringLiteral("%1: latency %2 ms, input peak %3 dBFS, noise %4 dBFS RMS")
                 .arg(QString::fromLatin1(what))
                 .arg(result.latencyMs, 0, 'f', 1)
                 .arg(result.inputPeakDbfs, 0, 'f', 1)
                 .arg(result.noiseRmsDbfs, 0, 'f', 1)
          << Qt::endl;
    // Harmonic distortion where a listener hears it best, relative to the response.
    const std::vector<double>& f = result.response.frequencyHz;
    // lower_bound finds the first frequency at or above 1000 Hz. When every frequency is below it,
    // at1k equals the size, and the bounds check skips every curve.
    const size_t at1k = size_t(std::lower_bound(f.begin(), f.end(), 1000.0) - f.begin());
    QStringList levels;
    for (const HarmonicCurve& h : result.distortion) {
        // Harmonic orders whose level at that point is not finite are left out of the line.
        if (at1k < h.db.size() && std::isfinite(h.db[at1k]))
            levels << QStringLiteral("HD%1 %2 dB").arg(h.order).arg(h.db[at1k], 0, 'f', 1);
    }
    if (!levels.isEmpty())
        out() << QStringLiteral("%1: harmonic distortion at 1 kHz: %2")
                     .arg(QString::fromLatin1(what), levels.join(QStringLiteral(", ")))
              << Qt::endl;
    // With the codec open, the other set is divided out using the words read in prepare, so the
    // file or fit sees only the chosen set's path. Without a codec, the whole audio chain is
    // returned.
    const EqSet other = set == EqSet::Dac ? EqSet::Adc : EqSet::Dac;
    *path = s.deviceOpen ? withoutSet(result.response, s.words, other, true) : result.response;
    return kOk;
}

bool writeFile(const QString& name, const QByteArray& bytes, QString* error)
{
    return PresetFile::writeAtomically(name, bytes, error);
}

// Neither command takes positional arguments; the first one found is named in the error.
int parse(Options& o, const QStringList& args)
{
    if (!o.parser.parse(args))
        return fail(kBadUsage, o.parser.errorText());
    if (!o.parser.positionalArguments().isEmpty())
        return fail(
            kBadUsage, QStringLiteral("unexpected argument \"%1\"").arg(o.parser.positionalArguments().front()));
    return kOk;
}

} // namespace

// --list-audio is handled before every other check and always lists the sound cards, even with
// --virtual-device.
int runMeasure(const QStringList& args)
{
    Options o;
    if (const int rc = parse(o, args))
        return rc;
    if (o.parser.isSet(o.listAudio)) {
        RtAudioIo audio;
        return listAudio(audio);
    }
    // The set defaults to dac. A device is required only when --set is given; otherwise the
    // measurement runs even without a codec.
    EqSet set = EqSet::Dac;
    if (o.parser.isSet(o.set) && !parseEqSet(o.parser.value(o.set), &set))
        return fail(kBadUsage, QStringLiteral("--set takes adc or dac"));
    if (!o.parser.isSet(o.file))
        return fail(kBadUsage, QStringLiteral("measure needs -o FILE (.csv, or text with phase)"));
    Session s;
    if (const int rc = prepare(o, o.parser.isSet(o.set), &s))
        return rc;
    if (!s.deviceOpen)
        QTextStream(stderr) << "korvi-cli: no codec open: the whole audio path is reported" << Qt::endl;
    FrequencyResponse path;
    if (const int rc = measureOnce(s, set, &path, "measure"))
        return rc;
    QString error;
    const QString name = o.parser.value(o.file);
    // responseFormatFor picks the output format from the file name.
    if (!writeFile(name, formatResponse(path, responseFormatFor(name)).toUtf8(), &error))
        return fail(kOutputFailed, error);
    return kOk;
}

// Every argument is checked before prepare, so no sound is played for a command line that would
// fail. Tuning always needs the device's words.
int runTune(const QStringList& args)
{
    Options o;
    if (const int rc = parse(o, args))
        return rc;
    EqSet set;
    if (!parseEqSet(o.parser.value(o.set), &set) || !o.parser.isSet(o.target))
        return fail(kBadUsage, QStringLiteral("tune needs --target flat|tilt:DB_PER_OCTAVE|FILE and --set adc|dac"));
    if (o.parser.isSet(o.verify) && !o.parser.isSet(o.apply))
        return fail(kBadUsage, QStringLiteral("--verify measures what --apply wrote: pass both"));
    double margin = 0.0;
    if (!number(o.parser.value(o.margin), 0.0, 10.0, &margin))
        return fail(kBadUsage, QStringLiteral("--margin takes a level from 0 to 10 dB"));
    FitOptions fitOptions;
    if (o.parser.isSet(o.maxBoost) && !number(o.parser.value(o.maxBoost), 0.0, 1000.0, &fitOptions.maxBoostDb))
        return fail(kBadUsage, QStringLiteral("--max-boost needs a level of 0 dB or more"));
    TargetCurve target;
    QString error;
    if (!targetFromArgument(o.parser.value(o.target), &target, &error))
        return fail(o.parser.value(o.target).startsWith(QLatin1String("tilt:")) ? kBadUsage : kBadInput, error);
    Session s;
    if (const int rc = prepare(o, true, &s))
        return rc;

    FrequencyResponse before;
    if (const int rc = measureOnce(s, set, &before, "measure"))
        return rc;
    const FitScore start = residual(before, target);
    // The fit starts from the measured response and the words the device holds now. tuned.words is
    // the full word array with the new bands in place.
    const TuneFit tuned = fitToTarget(before, s.words, set, target, fitOptions);
    out() << QStringLiteral("before: residual %1 dB RMS").arg(start.rmsDb, 0, 'f', 2) << Qt::endl;
    out() << QStringLiteral("fit: predicted residual %1 dB RMS, max %2 dB (20 Hz - 20 kHz, after an offset of %3 dB)")
                 .arg(tuned.fit.score.rmsDb, 0, 'f', 2)
                 .arg(tuned.fit.score.maxDb, 0, 'f', 2)
                 .arg(tuned.fit.score.offsetDb, 0, 'f', 2)
          << Qt::endl;
    for (const DeviceBand& b : tuned.fit.bands)
        out() << QStringLiteral("  %1 %2 Hz %3 dB Q %4")
                     .arg(filterTypeName(b.type), -9)
                     .arg(b.frequencyHz, 5)
                     .arg(b.gainDb(), 5, 'f', 1)
                     .arg(b.q(), 4, 'f', 1)
              << Qt::endl;
    // The preset is written before --apply touches the device, so it exists even if writing the
    // device fails.
    if (o.parser.isSet(o.file)) {
        Preset preset;
        preset.words = tuned.words;
        preset.deviceProduct = s.device->product();
        preset.deviceSerial = s.device->serial();
        preset.date = QDateTime::currentDateTimeUtc();
        if (!PresetFile::save(o.parser.value(o.file), preset, &error))
            return fail(kOutputFailed, error);
    }
    if (!o.parser.isSet(o.apply))
        return kOk;
    int written = 0;
    // Only words that differ from those read in prepare are written.
    if (!s.device->writeChanged(s.words, tuned.words, &written, &error))
        return fail(kDeviceFailed, error);
    out() << written << " word(s) written" << Qt::endl;
    // Updated so that the verify measurement divides out the other set using the words now on the
    // device.
    s.words = tuned.words;
    if (!o.parser.isSet(o.verify))
        return kOk;

    FrequencyResponse after;
    if (const int rc = measureOnce(s, set, &after, "verify"))
        return rc;
    const FitScore measured = residual(after, target);
    out() << QStringLiteral("verify: measured residual %1 dB RMS, predicted %2 dB RMS")
                 .arg(measured.rmsDb, 0, 'f', 2)
                 .arg(tuned.fit.score.rmsDb, 0, 'f', 2)
          << Qt::endl;
    // With a predicted 0.80 dB and the default 0.1 dB margin, a measured 0.95 dB exceeds 0.90 and
    // exits with 4, while 0.88 passes.
    if (measured.rmsDb > tuned.fit.score.rmsDb + margin)
        return fail(kVerifyFailed,
            QStringLiteral("verify: the measured residual is %1 dB worse than predicted (margin %2 dB)")
                .arg(measured.rmsDb - tuned.fit.score.rmsDb, 0, 'f', 2)
                .arg(margin, 0, 'f', 2));
    return kOk;
}
