// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/presetactions.h"

#include "app/measuredialog.h"
#include "app/undorecorder.h"
#include "audio/rtaudioio.h"
#include "common/prompts.h"
#include "common/retranslate.h"
#include "compare/compareview.h"
#include "device/codecsession.h"
#include "pages/eq/eqanalysisdialog.h"
#include "pages/eq/eqimportdialog.h"
#include "pages/eq/fitdialog.h"
#include "presets/fileaccess.h"
#include "presets/presetfile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace
{

// File-dialog filters; translated when asked for, after a translator is installed.
QString presetFilter()
{
    return QObject::tr("Presets (*.json);;All files (*)");
}
QString eqTextFilter()
{
    return QObject::tr("EQ text (*.txt);;All files (*)");
}
QString targetFilter()
{
    return QObject::tr("Target curves (*.txt *.csv);;All files (*)");
}

// Paths in messages use the platform's separators, so on Windows a path read back as "C:/x/a.txt"
// is shown as "C:\x\a.txt".
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Asks for a text file and parses it with `parse` (bool(const QString&, T*, QString*)). A file
// that cannot be read or parsed is reported, naming the file and saying why. False when there is
// nothing to go on with.
template <typename T, typename Parse>
bool askAndParse(QWidget* parent, const QString& title, const QString& filter, T* out, Parse parse, QString* path)
{
    *path = Prompts::current().openFileName(parent, title, QStringLiteral("."), filter);
    // An empty path from the file prompt ends here with no message, and `out` is left as it was.
    if (path->isEmpty())
        return false;
    QString text;
    QString error;
    // The read is capped at FileAccess::kMaxTextBytes. If reading fails, the parser is never
    // called. Either way `error` ends up naming the file, with the reader's or the parser's
    // reason.
    if (!FileAccess::readTextFile(*path, FileAccess::kMaxTextBytes, &text, &error))
        error = QObject::tr("Cannot read \"%1\": %2").arg(shown(*path), error);
    else if (QString why; !parse(text, out, &why))
        error = QObject::tr("\"%1\" cannot be used: %2").arg(shown(*path), why);
    // `error` stays empty only when both the read and the parse succeeded.
    if (error.isEmpty())
        return true;
    Prompts::current().warning(parent, title, QObject::tr("%1\nNothing was changed.").arg(error));
    return false;
}

} // namespace

// The QObject parent is the window, so these actions are destroyed with it. The sound card starts
// as an RtAudioIo until setMeasureAudio replaces it.
PresetActions::PresetActions(CodecSession& session, QWidget* window, QMenu* fileMenu, QMenuBar* menuBar)
    : QObject(window)
    , m_session(session)
    , m_window(window)
    , m_soundCard(std::make_shared<RtAudioIo>())
{
    fileMenu->addSeparator();
    // Menu texts are passed untranslated through QT_TR_NOOP. addAction translates them each time
    // the language changes. The object names stay fixed whatever the language.
    connect(addAction(fileMenu, QStringLiteral("action_open_preset"), QT_TR_NOOP("Open preset...")),
        &QAction::triggered, this, &PresetActions::openPreset);
    connect(addAction(fileMenu, QStringLiteral("action_save_preset"), QT_TR_NOOP("Save preset...")),
        &QAction::triggered, this, &PresetActions::savePreset);

    // The EQ menu is created with an empty title. The Retranslate binding fills it in now and
    // again after each language change.
    QMenu* eq = menuBar->addMenu(QString());
    eq->setObjectName(QStringLiteral("menu_EQ"));
    Retranslate::bind(eq, [eq] { eq->setTitle(tr("EQ")); });
    connect(addAction(eq, QStringLiteral("action_import_eq_text"), QT_TR_NOOP("Import EQ text...")),
        &QAction::triggered, this, &PresetActions::importEqText);
    // The export actions name their set explicitly. Import, fit, analysis and measure instead use
    // whichever set the page shows.
    connect(addAction(eq, QStringLiteral("action_export_adc_eq_text"), QT_TR_NOOP("Export ADC set as EQ text...")),
        &QAction::triggered, this, [this] { exportEqText(EqSet::Adc); });
    connect(addAction(eq, QStringLiteral("action_export_dac_eq_text"), QT_TR_NOOP("Export DAC set as EQ text...")),
        &QAction::triggered, this, [this] { exportEqText(EqSet::Dac); });
    eq->addSeparator();
    connect(addAction(eq, QStringLiteral("action_fit_to_target"), QT_TR_NOOP("Fit to target...")), &QAction::triggered,
        this, &PresetActions::fitToTarget);
    connect(addAction(eq, QStringLiteral("action_eq_analysis"), QT_TR_NOOP("EQ analysis...")), &QAction::triggered,
        this, &PresetActions::showAnalysis);
    connect(addAction(eq, QStringLiteral("action_measure"), QT_TR_NOOP("Measure and tune...")), &QAction::triggered,
        this, &PresetActions::measure);
    eq->addSeparator();
    connect(addAction(eq, QStringLiteral("action_copy_adc_to_dac"), QT_TR_NOOP("Copy ADC set to DAC")),
        &QAction::triggered, this, [this] { copySet(EqSet::Adc, EqSet::Dac); });
    connect(addAction(eq, QStringLiteral("action_copy_dac_to_adc"), QT_TR_NOOP("Copy DAC set to ADC")),
        &QAction::triggered, this, [this] { copySet(EqSet::Dac, EqSet::Adc); });
}

// `text` must outlive the action, because the lambda keeps the pointer. The literals from
// QT_TR_NOOP do. They are looked up under the "PresetActions" context, which is the same context
// this class's tr() marks them in.
QAction* PresetActions::addAction(QMenu* menu, const QString& objectName, const char* text)
{
    QAction* action = menu->addAction(QString());
    action->setObjectName(objectName);
    Retranslate::bind(action, [action, text] { action->setText(QCoreApplication::translate("PresetActions", text)); });
    return action;
}

EqSet PresetActions::shownSet() const
{
    // findChild searches all descendants of the window by name. With no selector, or any index
    // other than DAC's, the result is ADC.
    const auto* selector = m_window->findChild<QComboBox*>(QStringLiteral("comboBox_TYPE"));
    // The selector's items are ADC, DAC.
    return selector && selector->currentIndex() == static_cast<int>(EqSet::Dac) ? EqSet::Dac : EqSet::Adc;
}

bool PresetActions::store(const RegisterWords& words, const QString& title, const QString& step)
{
    // The span from the first to the last word that differs: storeWords writes only the words
    // that changed, in index order, and the edit is one step in the history.
    const RegisterWords& current = m_session.image().words();
    // Example: if the words differ only at 5 and 9, then first = 5 and last = 9. Words 5 to 9 are
    // written; 6 to 8 are written with the values they already hold.
    int first = 0;
    while (first < int(words.size()) && words[size_t(first)] == current[size_t(first)])
        ++first;
    // When nothing differs, this counts as success without any write, so no undo step is made.
    if (first == int(words.size()))
        return true;
    // This downward scan needs no bounds check, because word `first` is known to differ and stops
    // it.
    int last = int(words.size()) - 1;
    while (words[size_t(last)] == current[size_t(last)])
        --last;
    // UndoRecorder reads this property from the source object of the change to name the step. It
    // is set only around this one storeWords call, so later changes do not inherit the name.
    setProperty(UndoRecorder::kStepNameProperty, step.isEmpty() ? title : step); // its name in Edit → Undo
    const bool stored
        = m_session.storeWords(first, QVector<uint32_t>(words.begin() + first, words.begin() + last + 1), this);
    setProperty(UndoRecorder::kStepNameProperty, QVariant());
    // A false result from storeWords is reported as a transfer in progress, and the image is left
    // as it was.
    if (stored)
        return true;
    Prompts::current().warning(m_window, title,
        tr("The configuration is being transferred (SYNC or DOWNLOAD); nothing was changed. Try again when it is "
           "done."));
    return false;
}

void PresetActions::openPreset()
{
    const QString title = tr("Open preset");
    const QString path = Prompts::current().openFileName(m_window, title, QStringLiteral("."), presetFilter());
    if (path.isEmpty())
        return;
    Preset preset;
    QString error;
    // If the file cannot be loaded, only the loader's error is shown, and the image is untouched.
    if (!PresetFile::load(path, &preset, &error)) {
        Prompts::current().warning(m_window, title, tr("%1\nNothing was changed.").arg(error));
        return;
    }
    const RegisterWords current = m_session.image().words();
    const QString fileName = QFileInfo(path).fileName();
    // A file identical to the image gets an information box instead of the compare view.
    if (current == preset.words) {
        Prompts::current().information(
            m_window, title, tr("\"%1\" holds the same 256 words as the host image; nothing to change.").arg(fileName));
        return;
    }
    // The view deletes itself when closed. open() returns at once, and the user's choice arrives
    // later through wordsChosen.
    auto* view = new CompareView(m_window);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowTitle(tr("Open preset: %1").arg(fileName));
    view->setSources(tr("Host image"), current, fileName, preset.words);
    // Opening a preset means taking its words; the user may keep some of the image's.
    view->takeAllRight();
    // The words are read again when Apply is pressed, not taken from the copy shown in the view.
    // Edits made meanwhile therefore survive, except in the rows set to the file's value. The
    // left-side choices are ignored, since those rows keep the image's value.
    connect(view, &CompareView::wordsChosen, this, [this, title](const WordValues&, const WordValues& takeRight) {
        // Rows keeping the host value change nothing; the rest go in word order.
        RegisterWords words = m_session.image().words();
        for (const auto& [index, value] : takeRight)
            words[size_t(index)] = value;
        store(words, title);
    });
    view->open();
}

void PresetActions::savePreset()
{
    const QString title = tr("Save preset");
    // The prompt suggests preset.json as the file name.
    const QString path
        = Prompts::current().saveFileName(m_window, title, QStringLiteral("preset.json"), presetFilter());
    if (path.isEmpty())
        return;
    Preset preset;
    preset.words = m_session.image().words();
    const HidDeviceRecord device = m_session.openDeviceRecord();
    preset.deviceProduct = device.product;
    preset.deviceSerial = device.serialNumber;
    // The preset is stamped in UTC, whatever the local time zone.
    preset.date = QDateTime::currentDateTimeUtc();
    QString error;
    if (!PresetFile::save(path, preset, &error))
        Prompts::current().warning(m_window, title, error);
}

void PresetActions::importEqText()
{
    const QString title = tr("Import EQ text");
    EqText text;
    QString path;
    if (!askAndParse(m_window, title, eqTextFilter(), &text, parseEqText, &path))
        return;
    // A file that parses but has no ON filter is rejected before any dialog opens.
    if (text.filters.isEmpty()) {
        Prompts::current().warning(
            m_window, title, tr("\"%1\" holds no filter that is ON; nothing was changed.").arg(shown(path)));
        return;
    }
    // This name, including the file name, becomes the undo step's name through store's `step`
    // argument.
    const QString step = tr("EQ text %1 imported").arg(QFileInfo(path).fileName());
    auto* dialog = new EqImportDialog(
        m_session, text, path, shownSet(),
        [this, title, step](const RegisterWords& w) { return store(w, title, step); }, m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The import dialog can hand off to a fit. The FitDialog pointer that startFit returns is not
    // used by this connection.
    connect(dialog, &EqImportDialog::fitRequested, this, &PresetActions::startFit);
    dialog->open();
}

void PresetActions::exportEqText(EqSet set)
{
    const QString title = tr("Export %1 set as EQ text").arg(eqSetName(set));
    const QString path = Prompts::current().saveFileName(
        m_window, title, QStringLiteral("%1-eq.txt").arg(eqSetName(set).toLower()), eqTextFilter());
    if (path.isEmpty())
        return;
    QString error;
    // The leading :: calls the free exportEqText, not this member. The text is written as UTF-8
    // through PresetFile::writeAtomically.
    if (!PresetFile::writeAtomically(path, ::exportEqText(m_session.image().words(), set).toUtf8(), &error))
        Prompts::current().warning(m_window, title, error);
}

void PresetActions::fitToTarget()
{
    TargetCurve target;
    QString path;
    if (!askAndParse(m_window, tr("Fit to target"), targetFilter(), &target, parseTargetCurve, &path))
        return;
    // The fit is labelled with the file's name without its folder, and runs on the set the page
    // shows.
    startFit(target, QFileInfo(path).fileName(), shownSet());
}

FitDialog* PresetActions::startFit(const TargetCurve& target, const QString& name, EqSet set)
{
    auto* dialog = new FitDialog(
        m_session, target, name, set, m_fitOptions,
        [this](const RegisterWords& w) { return store(w, tr("Fit to target")); }, m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void PresetActions::showAnalysis()
{
    // show() rather than open(), so the analysis does not hold the window's input while it is up.
    auto* dialog = new EqAnalysisDialog(m_session, shownSet(), m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void PresetActions::copySet(EqSet from, EqSet to)
{
    // The free ::copySet builds the new word array. store then writes only the span that differs,
    // as a single undo step.
    store(::copySet(m_session.image().words(), from, to), tr("Copy %1 set to %2").arg(eqSetName(from), eqSetName(to)));
}

void PresetActions::measure()
{
    // Either audio pointer may be null (see setMeasureAudio). The dialog receives a store callback
    // and a callback that asks for a target file.
    auto* dialog = new MeasureDialog(
        m_session, m_virtualAudio, m_soundCard, shownSet(), m_fitOptions,
        [this](const RegisterWords& w) { return store(w, tr("Measure and tune")); },
        [this](TargetCurve* target, QString* name) {
            QString path;
            if (!askAndParse(m_window, tr("Target"), targetFilter(), target, parseTargetCurve, &path))
                return false;
            *name = QFileInfo(path).fileName();
            return true;
        },
        m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
