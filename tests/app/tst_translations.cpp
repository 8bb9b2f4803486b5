// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "device/virtualcodec.h"
#include "tests/support/testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

namespace
{

// The messages of a .ts file that are not ready to ship: unfinished, vanished or obsolete, or
// with an empty translation. Each as "context: source".
QStringList unshippable(const QString& path, QString* error)
{
    // Failure to open sets the error and returns an empty list. An empty list alone does not mean
    // the file is fine, so the caller must check the error first.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QStringList bad;
    // The reader is a pull parser. The loop below keeps the current context, source, translation
    // and type across tokens and judges a message when its closing tag arrives.
    QXmlStreamReader xml(&file);
    // The context is set once by each context's name element and carries over to all its messages.
    // The other three are reset at each message start so one message's text cannot leak into the
    // next.
    QString context, source, translation, type;
    // True between a translation's start and end tags, so that loose character tokens and
    // numerusform children add to the translation text.
    bool inTranslation = false;
    // Counts closed messages so that a file that parses but holds none is reported as an error
    // rather than passing with an empty list.
    int messages = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("name"))
                context = xml.readElementText();
            else if (name == QLatin1String("message")) {
                source.clear();
                translation.clear();
                type.clear();
            } else if (name == QLatin1String("source"))
                source = xml.readElementText();
            else if (name == QLatin1String("translation")) {
                // Any non-empty type attribute makes the message bad below, whatever its value. A
                // translation with no type attribute leaves type empty.
                type = xml.attributes().value(QLatin1String("type")).toString();
                // The plain translation text is not read here. It arrives as the character tokens
                // handled by the branch further down.
                inTranslation = true;
            } else if (name == QLatin1String("numerusform") && inTranslation)
                translation += xml.readElementText();
        } else if (xml.isCharacters() && inTranslation) {
            // Trimming makes whitespace count as nothing: a translation of only spaces or line
            // breaks stays empty and is reported. The whitespace between numerusform elements adds
            // nothing for the same reason.
            translation += xml.text().toString().trimmed();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("translation"))
                inTranslation = false;
            else if (xml.name() == QLatin1String("message")) {
                ++messages;
                // Bad when typed or empty. For example, an unfinished message "Edit" in context
                // XN7720 is listed as "XN7720: Edit [unfinished]", and an empty untyped one as
                // just "XN7720: Edit".
                if (!type.isEmpty() || translation.isEmpty())
                    bad << context + QStringLiteral(": ") + source
                            + (type.isEmpty() ? QString() : QLatin1String(" [") + type + QLatin1Char(']'));
            }
        }
    }
    // The error is only ever set, never cleared, so the caller must pass in an empty string. A
    // parse error wins over the zero-message check.
    if (xml.hasError())
        *error = xml.errorString();
    else if (messages == 0)
        *error = QStringLiteral("no messages");
    return bad;
}

// One message as seen by the text checks: its context name, source text and translation text.
struct TsMessage {
    QString context, source, translation;
};

// Every message of a .ts file with its (first) translation.
QVector<TsMessage> messagesOf(const QString& path)
{
    // If the file cannot be opened, the result is an empty vector with no error reported.
    QVector<TsMessage> all;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return all;
    QXmlStreamReader xml(&file);
    // One record is reused. The context carries over from the last name element, and each
    // translation start appends a copy. A message with no translation element is never appended.
    TsMessage m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name"))
            m.context = xml.readElementText();
        else if (name == QLatin1String("source"))
            m.source = xml.readElementText();
        else if (name == QLatin1String("translation")) {
            // With child elements included, the text of numerusform children comes back joined
            // into one string instead of causing a read error.
            m.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            all << m;
        }
    }
    return all;
}

// True for any character in the CJK Unified Ideographs block. Full-width punctuation alone, such
// as a full-width bracket, does not count, and "OPEN" gives false.
bool hasChinese(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

// Both translation files, found through the directory the build passes in as KORVI_TS_DIR, joined
// to the file name by literal concatenation.
const QStringList kTsFiles { QStringLiteral(KORVI_TS_DIR "/korvi_en.ts"),
    QStringLiteral(KORVI_TS_DIR "/korvi_zh_CN.ts") };

} // namespace

// Checks how the UI language is chosen and stored, that both .ts files are complete and match the
// sources, and that the window shows the right texts in each language and when the language is
// switched live.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    // Every test runs in a fresh temporary working directory, so the settings file, written under
    // a relative name, lands there and not in the user's folder.
    void initTestCase()
    {
        failOnNoMatchingSignal();
        QVERIFY(m_workDir.isValid());
        QVERIFY(QDir::setCurrent(m_workDir.path()));
    }

    // QtTest runs this after every test function. Removing the translator and the settings file
    // means each test starts untranslated and with no stored language.
    void cleanup()
    {
        QCoreApplication::removeTranslator(&m_translator);
        QFile::remove(QStringLiteral("velmoKorvi_1.0.11.ini"));
    }

    // Each row gives a stored setting text (empty for unset), a system locale and the language
    // expected on screen. Unknown text such as "fr" falls back to the system, and blanks around
    // "zh_CN" are tolerated.
    void languageChoice_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("shown");
        const int en = int(UiLanguage::English);
        const int zh = int(UiLanguage::Chinese);
        QTest::newRow("unset, Chinese system") << QString() << "zh_CN" << zh;
        QTest::newRow("unset, Taiwanese system") << QString() << "zh_TW" << zh;
        QTest::newRow("unset, English system") << QString() << "en_US" << en;
        QTest::newRow("unset, German system") << QString() << "de_DE" << en;
        QTest::newRow("unset, C locale") << QString() << "C" << en;
        QTest::newRow("junk follows the system") << "fr"
                                                 << "zh_CN" << zh;
        QTest::newRow("en on a Chinese system") << "en"
                                                << "zh_CN" << en;
        QTest::newRow("zh_CN on an English system") << "zh_CN"
                                                    << "en_GB" << zh;
        QTest::newRow("zh_CN with blanks") << " zh_CN "
                                           << "de_DE" << zh;
    }

    void languageChoice()
    {
        QFETCH(QString, setting);
        QFETCH(QString, locale);
        QFETCH(int, shown);
        // The setting text is parsed first, then resolved against the given locale. A Taiwanese
        // locale resolves to Chinese like a mainland one.
        const UiLanguage choice = languageFromText(setting);
        QCOMPARE(int(shownLanguage(choice, QLocale(locale))), shown);
        // Any explicit choice must survive a round trip through its stored text. System is left
        // out of the round trip.
        if (choice != UiLanguage::System)
            QCOMPARE(languageFromText(languageText(choice)), choice);
    }

    // Key texts in each translation: the window's fixed Chinese texts become English, the
    // texts written in English stay in English or become Chinese, the device-bar buttons keep
    // their names in both.
    void keyTexts_data()
    {
        // Each row gives a language, a translation context, a source text and the text expected
        // after translation in that language.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        const int en = int(UiLanguage::English);
        const int zh = int(UiLanguage::Chinese);
        QTest::newRow("en: open succeeded") << en << "XN7720"
                                            << "打开成功"
                                            << "Device opened";
        QTest::newRow("en: sync succeeded") << en << "XN7720"
                                            << "同步成功"
                                            << "Sync succeeded";
        QTest::newRow("en: sync failed") << en << "XN7720"
                                         << "同步失败"
                                         << "Sync failed";
        QTest::newRow("en: File menu") << en << "XN7720"
                                       << "文件"
                                       << "File";
        QTest::newRow("en: export action") << en << "XN7720"
                                           << "生成源文件"
                                           << "Export to program file";
        // Rows whose source equals the expected text check that the device-bar names are
        // translated to themselves rather than to another word.
        QTest::newRow("en: OPEN stays") << en << "XN7720"
                                        << "OPEN"
                                        << "OPEN";
        QTest::newRow("en: CLOSE stays") << en << "XN7720"
                                         << "CLOSE"
                                         << "CLOSE";
        QTest::newRow("en: Refresh stays") << en << "XN7720"
                                           << "Refresh"
                                           << "Refresh";
        QTest::newRow("en: noise gate title") << en << "DrcModule"
                                              << "噪声门"
                                              << "Noise gate";
        QTest::newRow("en: USB page done") << en << "Config"
                                           << "配置成功"
                                           << "Configuration applied";
        QTest::newRow("en: new English text stays") << en << "XN7720"
                                                    << "Edit"
                                                    << "Edit";
        QTest::newRow("zh: open succeeded stays") << zh << "XN7720"
                                                  << "打开成功"
                                                  << "打开成功";
        QTest::newRow("zh: OPEN stays") << zh << "XN7720"
                                        << "OPEN"
                                        << "OPEN";
        QTest::newRow("zh: SYNC stays") << zh << "XN7720"
                                        << "SYNC"
                                        << "SYNC";
        QTest::newRow("zh: Edit menu") << zh << "XN7720"
                                       << "Edit"
                                       << "编辑";
        QTest::newRow("zh: Language menu") << zh << "AppMenus"
                                           << "Language"
                                           << "语言";
        // The %1 placeholder must survive into the Chinese text so the word number can still be
        // filled in.
        QTest::newRow("zh: cancelled download")
            << zh << "XN7720"
            << "DOWNLOAD cancelled at word %1 of 256: the device now holds a mix of old and new words."
            << "DOWNLOAD 在第 %1 个字（共 256 个）处取消：设备中现在新旧字混杂。";
    }

    void keyTexts()
    {
        QFETCH(int, language);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, shown);
        // The translator is installed into the application here and taken out again by cleanup.
        QVERIFY(installTranslation(m_translator, UiLanguage(language)));
        // translate() takes its source key as UTF-8 bytes, so the Chinese sources are converted
        // before lookup.
        QCOMPARE(QCoreApplication::translate(qPrintable(context), source.toUtf8().constData()), shown);
    }

    // The fourth argument to translate() picks the plural form and replaces %n with that number,
    // while %1 and %2 are left for the caller. With 1 the singular comes back, with 3 the plural.
    void pluralsInEnglish()
    {
        QVERIFY(installTranslation(m_translator, UiLanguage::English));
        const char* text = "%n word(s) differ between %1 and %2.";
        QCOMPARE(QCoreApplication::translate("CompareView", text, nullptr, 1),
            QStringLiteral("1 word differs between %1 and %2."));
        QCOMPARE(QCoreApplication::translate("CompareView", text, nullptr, 3),
            QStringLiteral("3 words differ between %1 and %2."));
    }

    // The window built under each translation: form texts, code texts and the session state
    // that the OPEN button's text carries.
    void windowInEachLanguage_data()
    {
        // Columns: the language, then the expected File and Edit menu titles and the status
        // message after a successful open.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("editMenu");
        QTest::addColumn<QString>("opened");
        QTest::newRow("English") << int(UiLanguage::English) << "File"
                                 << "Edit"
                                 << "Device opened";
        QTest::newRow("Chinese") << int(UiLanguage::Chinese) << "文件"
                                 << "编辑"
                                 << "打开成功";
    }

    void windowInEachLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, fileMenu);
        QFETCH(QString, editMenu);
        QFETCH(QString, opened);
        // The translation is installed before the window is built, so the forms take their texts
        // at construction.
        QVERIFY(installTranslation(m_translator, UiLanguage(language)));
        VirtualDeviceFixture fx(false);
        MainWindow window(fx.session());
        QCOMPARE(window.findChild<QMenu*>(QStringLiteral("menu_FILE"))->title(), fileMenu);
        QCOMPARE(window.findChild<QMenu*>(QStringLiteral("menu_EDIT"))->title(), editMenu);
        auto* open = window.findChild<QPushButton*>(QStringLiteral("pushButton_OPEN"));
        // The button's text is OPEN or CLOSE in both languages and tells whether the session is
        // open.
        QCOMPARE(open->text(), QStringLiteral("OPEN"));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("pushButton_REFRESH")), Qt::LeftButton);
        QTest::mouseClick(open, Qt::LeftButton);
        // QTRY_ macros poll, processing events, until the condition holds or the default timeout
        // runs out, so an open that completes later still passes.
        QTRY_VERIFY(fx.session().isOpen());
        QTRY_COMPARE(window.statusBar()->currentMessage(), opened);
        QCOMPARE(open->text(), QStringLiteral("CLOSE"));
        QTest::mouseClick(open, Qt::LeftButton);
        QTRY_VERIFY(!fx.session().isOpen());
        QCOMPARE(open->text(), QStringLiteral("OPEN"));
    }

    // The Language menu keeps the choice in the settings file, where the next start reads it
    // before the settings are initialised.
    void languageMenuKeepsTheChoice_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("stored");
        QTest::newRow("English") << "action_language_en"
                                 << "en";
        QTest::newRow("中文") << "action_language_zh_CN"
                              << "zh_CN";
        QTest::newRow("System") << "action_language_system"
                                << "";
    }

    void languageMenuKeepsTheChoice()
    {
        QFETCH(QString, action);
        QFETCH(QString, stored);
        // The inner block destroys the first window before the second is built. The second window
        // can only know the choice from what was written to the settings file.
        VirtualDeviceFixture fx(false);
        {
            MainWindow window(fx.session());
            // No setting is stored yet, since cleanup removed the file, so System starts checked.
            QVERIFY(window.findChild<QAction*>(QStringLiteral("action_language_system"))->isChecked());
            window.findChild<QAction*>(action)->trigger();
            // The stored value is read straight from the file. Choosing System stores the empty
            // string.
            QCOMPARE(peekStringSetting(SettingsKeys::kLanguage), stored);
            QVERIFY(!window.statusBar()->currentMessage().isEmpty());
        }
        // The same session is reused, so only the settings file carries the choice over.
        MainWindow next(fx.session());
        QVERIFY(next.findChild<QAction*>(action)->isChecked());
    }

    // Relies on cleanup having removed the file. An absent file must read as an empty string and
    // must not be created by the read.
    void peekDoesNotCreateTheFile()
    {
        QVERIFY(!QFile::exists(QStringLiteral("velmoKorvi_1.0.11.ini")));
        QCOMPARE(peekStringSetting(SettingsKeys::kLanguage), QString());
        QVERIFY(!QFile::exists(QStringLiteral("velmoKorvi_1.0.11.ini")));
    }

    // One row per .ts file, named after the file.
    void everyMessageTranslated_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString& path : kTsFiles)
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

    void everyMessageTranslated()
    {
        QFETCH(QString, path);
        QString error;
        const QStringList bad = unshippable(path, &error);
        // The error is checked first, so a file that fails to parse cannot pass on its empty list.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    }

    // lupdate over today's sources finds no text that the .ts files lack: a text added to the
    // code or a form without its translations fails here.
    void sourcesHaveNoNewTexts()
    {
        // An empty KORVI_LUPDATE means the build passed in no lupdate tool.
        if (QStringLiteral(KORVI_LUPDATE).isEmpty())
            QSKIP("lupdate is a tool of the build machine, which a cross-built test cannot run; "
                  "the build machine's own test run makes this check");
        // lupdate rewrites the files it is given, so it works on copies in a temporary directory,
        // and the checked-in files are never changed.
        QTemporaryDir dir;
        QStringList copies;
        for (const QString& path : kTsFiles) {
            const QString copy = dir.filePath(QFileInfo(path).fileName());
            QVERIFY(QFile::copy(path, copy));
            // QFile::copy keeps the source file's permissions. Owner write is granted so lupdate
            // can rewrite a copy of a read-only file.
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            copies << copy;
        }
        // -no-obsolete drops texts that are gone from the sources, so only new texts, added as
        // unfinished with no translation, remain for unshippable to report. -locations none keeps
        // location data out of the copies.
        QStringList arguments { QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none") };
        // KORVI_TRANSLATED_DIRS is a comma-separated list of folders relative to KORVI_SOURCE_DIR.
        for (const QString& folder : QStringLiteral(KORVI_TRANSLATED_DIRS).split(QLatin1Char(',')))
            arguments << QStringLiteral(KORVI_SOURCE_DIR "/") + folder;
        arguments << QStringLiteral("-ts") << copies;
        QProcess lupdate;
        lupdate.start(QStringLiteral(KORVI_LUPDATE), arguments);
        // Waits up to 120000 ms, that is two minutes. On a timeout or a failed start, the process
        // error is shown.
        QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
        QCOMPARE(lupdate.exitCode(), 0);
        for (const QString& copy : copies) {
            QString error;
            const QStringList bad = unshippable(copy, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY2(bad.isEmpty(),
                qPrintable(
                    QStringLiteral("texts without a translation (run the korvi_lupdate target and translate them):\n")
                    + bad.join(QLatin1Char('\n'))));
        }
    }

    // In Chinese every text the program composes is Chinese. What stays as written is the
    // device's own vocabulary (the device bar, the page buttons, register and field names on
    // the forms), units and numbers.
    void chineseForEveryComposedText()
    {
        // Compared against the trimmed source text. These words may stay as written in Chinese.
        static const QStringList kDeviceVocabulary { "OPEN", "CLOSE", "SYNC", "DOWNLOAD", "SAVE", "CLEAR", "Refresh",
            "VOLUME", "EQ", "DRC", "CONFIG", "REG", "ADC", "DAC", "DACL", "DACR", "DAC_L&R", "EN", "SOFT", "ALL_EN",
            "RESET", "PASS", "BYPASS", "LP", "HP", "LS", "HS", "VID", "PID", "DATE", "TIME", "GIT", "AT", "RT", "Q",
            "Dialog", "MainWindow", "CLEAR", "DOWNLOAD" };
        // Matches a whole string of digits, signs, percent, punctuation and spaces, with an
        // optional unit after. For example, "-12.5 dB" and "(0/256)" match, and so does an empty
        // string.
        static const QRegularExpression kUnitOrNumber(QStringLiteral("^[-+%0-9.,:()/ ]*(dBFS|dB|Hz|kHz|ms|Q|%)?[ ]*$"));
        QStringList english;
        for (const TsMessage& m : messagesOf(QStringLiteral(KORVI_TS_DIR "/korvi_zh_CN.ts"))) {
            // An empty translation is checked as its source, since that is the text that would be
            // shown.
            const QString shown = m.translation.isEmpty() ? m.source : m.translation;
            if (hasChinese(shown) || kDeviceVocabulary.contains(m.source.trimmed())
                || kUnitOrNumber.match(shown.trimmed()).hasMatch())
                continue;
            // Names of libraries and their licences stay as they are.
            QString words = shown;
            // Library and licence names are removed before the letter check. For example, "Qt
            // LGPL" is left with no letters and is skipped.
            words.remove(QRegularExpression(QStringLiteral("\\b(Qt|QCustomPlot|hidapi|LGPL|GPL|BSD|Clause)\\b")));
            // Only a run of two or more Latin letters counts as English, so a lone unit letter
            // such as Q passes.
            if (!words.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))))
                continue;
            english << m.context + QStringLiteral(": ") + m.source + QStringLiteral(" => ") + shown;
        }
        QVERIFY2(
            english.isEmpty(), qPrintable(QStringLiteral("English in Chinese:\n") + english.join(QLatin1Char('\n'))));
    }

    // One convention for brackets: around Chinese text, the full-width ones.
    void oneBracketConvention()
    {
        // Collects Chinese-language entries that still use ASCII parentheses.
        QStringList mixed;
        for (const TsMessage& m : messagesOf(QStringLiteral(KORVI_TS_DIR "/korvi_zh_CN.ts"))) {
            const QString shown = m.translation.isEmpty() ? m.source : m.translation;
            // A file dialog's filter keeps Qt's own "(*.bin)".
            QString text = shown;
            // A filter such as "(*.bin)" is removed first. A Chinese label followed only by such a
            // filter then has no ASCII bracket left and passes.
            text.remove(QRegularExpression(QStringLiteral("\\(\\*[^)]*\\)")));
            if (hasChinese(text) && (text.contains(QLatin1Char('(')) || text.contains(QLatin1Char(')'))))
                mixed << m.context + QStringLiteral(": ") + shown;
        }
        QVERIFY2(mixed.isEmpty(), qPrintable(mixed.join(QLatin1Char('\n'))));
    }

    // A change of language reaches the window at once: forms, menus made in code, the pages,
    // Qt's own buttons; the device bar keeps its names.
    void languageSwitchesLive()
    {
        ScriptedPrompts prompts;
        // Starts from English whatever the system locale is, so the first comparisons below are
        // fixed.
        applyLanguage(UiLanguage::English);
        VirtualDeviceFixture fx(false);
        // Built all at once so that the pages' form widgets, such as the noise gate label, exist
        // to be found.
        MainWindow window(fx.session(), nullptr, MainWindow::PageBuild::AllAtOnce);
        // A title set by hand must come through both language switches unchanged.
        window.setWindowTitle(QStringLiteral("velmo EQ Korvi1.0.11"));
        auto* edit = window.findChild<QMenu*>(QStringLiteral("menu_EDIT"));
        auto* file = window.findChild<QMenu*>(QStringLiteral("menu_FILE"));
        auto* undo = window.findChild<QAction*>(QStringLiteral("action_undo"));
        QCOMPARE(edit->title(), QStringLiteral("Edit"));
        QCOMPARE(file->title(), QStringLiteral("File"));
        // The Cancel button's text comes from Qt's own translations, so this checks that those
        // switch too.
        auto* history = new QDialogButtonBox(QDialogButtonBox::Cancel, &window);
        QCOMPARE(history->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));

        window.findChild<QAction*>(QStringLiteral("action_language_zh_CN"))->trigger();
        QCoreApplication::processEvents(); // Qt's widgets hear of it through a posted event
        QCOMPARE(edit->title(), QStringLiteral("编辑"));
        QCOMPARE(file->title(), QStringLiteral("文件"));
        QCOMPARE(window.findChild<QMenu*>(QStringLiteral("menu_LANGUAGE"))->title(), QStringLiteral("语言"));
        QCOMPARE(window.findChild<QMenu*>(QStringLiteral("menu_HELP"))->title(), QStringLiteral("帮助"));
        QVERIFY(window.findChild<QAction*>(QStringLiteral("action_undo")) != nullptr);
        QVERIFY(hasChinese(window.findChild<QAction*>(QStringLiteral("action_undo"))->text()));
        Q_UNUSED(undo)
        QVERIFY(hasChinese(window.findChild<QAction*>(QStringLiteral("action_quit"))->text()));
        QVERIFY(hasChinese(window.findChild<QAction*>(QStringLiteral("action_import_eq_text"))->text()));
        QCOMPARE(history->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("pushButton_OPEN"))->text(), QStringLiteral("OPEN"));
        QCOMPARE(window.findChild<QToolButton*>(QStringLiteral("toolButton_EQ"))->text(), QStringLiteral("EQ"));
        QCOMPARE(window.windowTitle(), QStringLiteral("velmo EQ Korvi1.0.11"));
        // A page's form: the noise gate's title, which the form writes in Chinese.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label_noisegate_title"))->text(), QStringLiteral("噪声门"));
        // The shortcut named in the OPEN button's tooltip keeps its Latin key name under Chinese.
        QVERIFY(window.findChild<QPushButton*>(QStringLiteral("pushButton_OPEN"))
                    ->toolTip()
                    .contains(QStringLiteral("Ctrl")));

        // Switching back must restore the English texts, including a form text whose source is
        // Chinese.
        window.findChild<QAction*>(QStringLiteral("action_language_en"))->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(edit->title(), QStringLiteral("Edit"));
        QCOMPARE(history->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
        QCOMPARE(
            window.findChild<QLabel*>(QStringLiteral("label_noisegate_title"))->text(), QStringLiteral("Noise gate"));
        // Leaves the application in English for the tests that follow. cleanup only removes
        // m_translator, not what applyLanguage installed.
        applyLanguage(UiLanguage::English);
    }

private:
    // Deleted with the test object at the end of the run, together with anything written into it.
    QTemporaryDir m_workDir;
    // Shared by the tests that install a translation. cleanup removes it from the application
    // after each test.
    QTranslator m_translator;
};

// Creates the application object and runs the private slots in the order they are declared, each
// data function before its test.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
