// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/compareview.h"
#include "device/virtualcodec.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

// Together with qRegisterMetaType in initTestCase, this lets QSignalSpy record the WordValues
// arguments of wordsChosen and return them through value<WordValues>().
Q_DECLARE_METATYPE(WordValues)

namespace
{

// The virtual codec's factory image against a host image with three edits: DAC band 3 to
// +3.5 dB at 1 kHz, the product text and the limiter enabled.
struct Fixture {
    WordMeaning::WordArray device = VirtualCodec::factoryWords();
    // The host starts as a copy, so only the three words set in the constructor differ.
    WordMeaning::WordArray host = device;
    Fixture()
    {
        host[42] = 0x03E80023;
        // The first text character sits in the low byte, so flipping 0x20 turns K into k, as the
        // row 1 expectation shows.
        host[72] ^= 0x20; // "korvi..." instead of "Korvi..."
        // Only the top bit is set; row 2 then reads the limiter as on.
        host[120] |= 0x80000000u;
    }
};

} // namespace

class TestCompareView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<WordValues>(); }

    void differingWords_data()
    {
        QTest::addColumn<QVector<int>>("changed");
        QTest::newRow("none") << QVector<int> {};
        QTest::newRow("first and last word") << QVector<int> { 0, 255 };
        QTest::newRow("a run in the middle") << QVector<int> { 41, 42, 43 };
    }

    // Word i on the right gets the top bit plus i, e.g. 0x800000FF for 255, so each changed value
    // is distinct and non-zero against the all-zero left side; expected entries hold index, left
    // value and right value in ascending index order.
    void differingWords()
    {
        QFETCH(QVector<int>, changed);
        std::array<uint32_t, 256> left {};
        std::array<uint32_t, 256> right {};
        QVector<WordDifference> expected;
        for (int i : changed) {
            right[size_t(i)] = 0x80000000u | uint32_t(i);
            expected.push_back({ i, 0, right[size_t(i)] });
        }
        // Qualified with :: because inside this class the bare name would find the slot
        // differingWords instead of the free function.
        QCOMPARE(::differingWords(left, right), expected);
    }

    // Rows come in ascending word order, 42, 72 then 120, and the two value headers take the names
    // given to setSources.
    void rowsShowBothSidesDecoded()
    {
        Fixture f;
        CompareView view;
        view.setSources(QStringLiteral("Device"), f.device, QStringLiteral("Host image"), f.host);
        auto* table = view.findChild<QTableWidget*>(QStringLiteral("tableWidget_COMPARE"));
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("label_SUMMARY"))->text(),
            QStringLiteral("3 word(s) differ between Device and Host image."));
        QCOMPARE(table->horizontalHeaderItem(CompareView::LeftValueColumn)->text(), QStringLiteral("Device"));
        QCOMPARE(table->horizontalHeaderItem(CompareView::RightValueColumn)->text(), QStringLiteral("Host image"));

        const auto cell = [table](int row, int column) { return table->item(row, column)->text(); };
        QCOMPARE(cell(0, CompareView::WordColumn), QStringLiteral("42 (0x2A)"));
        // The factory word 0x00B80000 decodes with 0xB8, 184, as the frequency and a zero gain,
        // against 1000 Hz and 35 tenths of a dB on the host side.
        QCOMPARE(cell(0, CompareView::LeftValueColumn), QStringLiteral("0x00B80000"));
        QCOMPARE(cell(0, CompareView::RightValueColumn), QStringLiteral("0x03E80023"));
        QCOMPARE(
            cell(0, CompareView::LeftMeaningColumn), QStringLiteral("DAC EQ band 3 gain/frequency: 184 Hz, 0.0 dB"));
        QCOMPARE(
            cell(0, CompareView::RightMeaningColumn), QStringLiteral("DAC EQ band 3 gain/frequency: 1000 Hz, +3.5 dB"));
        QCOMPARE(cell(1, CompareView::WordColumn), QStringLiteral("72 (0x48)"));
        QCOMPARE(cell(1, CompareView::RightMeaningColumn), QStringLiteral(R"(USB product: "korvi USB Codec")"));
        QCOMPARE(cell(2, CompareView::RightMeaningColumn), QStringLiteral("Limiter: on, soft knee off, point -1 dB"));
    }

    // Apply starts disabled and turns on with the first tick; ticking the other side of a row
    // clears the first, so row 0 ends as a right choice and row 2 as a left one, and apply emits
    // both lists in one wordsChosen and accepts the dialog.
    void choicesAreExclusivePerRow()
    {
        Fixture f;
        CompareView view;
        view.setSources(QStringLiteral("Device"), f.device, QStringLiteral("Host image"), f.host);
        auto* table = view.findChild<QTableWidget*>(QStringLiteral("tableWidget_COMPARE"));
        auto* apply = view.findChild<QPushButton*>(QStringLiteral("pushButton_APPLY"));
        QVERIFY(!apply->isEnabled());

        table->item(0, CompareView::TakeLeftColumn)->setCheckState(Qt::Checked);
        QVERIFY(apply->isEnabled());
        table->item(0, CompareView::TakeRightColumn)->setCheckState(Qt::Checked);
        QCOMPARE(table->item(0, CompareView::TakeLeftColumn)->checkState(), Qt::Unchecked);
        table->item(2, CompareView::TakeLeftColumn)->setCheckState(Qt::Checked);
        QCOMPARE(view.takenLeft(), (WordValues { { 120, f.device[120] } }));
        QCOMPARE(view.takenRight(), (WordValues { { 42, 0x03E80023u } }));

        QSignalSpy chosen(&view, &CompareView::wordsChosen);
        apply->click();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).value<WordValues>(), (WordValues { { 120, f.device[120] } }));
        QCOMPARE(chosen.at(0).at(1).value<WordValues>(), (WordValues { { 42, 0x03E80023u } }));
        QCOMPARE(view.result(), int(QDialog::Accepted));
    }

    void takeAll_data()
    {
        QTest::addColumn<bool>("left");
        QTest::newRow("take all left") << true;
        QTest::newRow("take all right") << false;
    }

    // A tick on the other side of row 1 is set first; each take-all button must replace it,
    // leaving all three rows on the chosen side and the other list empty.
    void takeAll()
    {
        QFETCH(bool, left);
        Fixture f;
        CompareView view;
        view.setSources(QStringLiteral("Device"), f.device, QStringLiteral("file.bin"), f.host);
        auto* table = view.findChild<QTableWidget*>(QStringLiteral("tableWidget_COMPARE"));
        // A choice of the other side is replaced, not kept next to it.
        table->item(1, left ? CompareView::TakeRightColumn : CompareView::TakeLeftColumn)->setCheckState(Qt::Checked);
        view.findChild<QPushButton*>(
                left ? QStringLiteral("pushButton_TAKE_ALL_LEFT") : QStringLiteral("pushButton_TAKE_ALL_RIGHT"))
            ->click();
        const WordMeaning::WordArray& source = left ? f.device : f.host;
        const WordValues expected { { 42, source[42] }, { 72, source[72] }, { 120, source[120] } };
        QCOMPARE(left ? view.takenLeft() : view.takenRight(), expected);
        QVERIFY((left ? view.takenRight() : view.takenLeft()).isEmpty());
    }

    // Here setReadOnly comes before setSources and the sides are swapped; the take columns and
    // apply are hidden, a tick set in code is ignored and apply() emits nothing.
    void readOnlyVerifyList()
    {
        Fixture f;
        CompareView view;
        view.setReadOnly(true);
        view.setSources(QStringLiteral("Sent"), f.host, QStringLiteral("Read back"), f.device);
        auto* table = view.findChild<QTableWidget*>(QStringLiteral("tableWidget_COMPARE"));
        QCOMPARE(table->rowCount(), 3);
        QVERIFY(table->isColumnHidden(CompareView::TakeLeftColumn));
        QVERIFY(table->isColumnHidden(CompareView::TakeRightColumn));
        QVERIFY(view.findChild<QPushButton*>(QStringLiteral("pushButton_APPLY"))->isHidden());
        table->item(0, CompareView::TakeLeftColumn)->setCheckState(Qt::Checked);
        QVERIFY(view.takenLeft().isEmpty());
        QSignalSpy chosen(&view, &CompareView::wordsChosen);
        view.apply();
        QCOMPARE(chosen.count(), 0);
    }

    // Identical images give no rows, a summary naming the 256 words, and both apply and take-all
    // disabled.
    void sameWords()
    {
        CompareView view;
        const WordMeaning::WordArray words = VirtualCodec::factoryWords();
        view.setSources(QStringLiteral("Device"), words, QStringLiteral("Host image"), words);
        QCOMPARE(view.differenceCount(), 0);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("label_SUMMARY"))->text(),
            QStringLiteral("Device and Host image hold the same 256 words."));
        QVERIFY(!view.findChild<QPushButton*>(QStringLiteral("pushButton_APPLY"))->isEnabled());
        QVERIFY(!view.findChild<QPushButton*>(QStringLiteral("pushButton_TAKE_ALL_LEFT"))->isEnabled());
    }
};

QTEST_MAIN(TestCompareView)
#include "tst_compareview.moc"
