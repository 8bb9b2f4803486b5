// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/undorecorder.h"

#include "compare/wordmeaning.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMap>
#include <QUndoStack>

// The words one step changed, each with its value before and after.
class WordsCommand : public QUndoCommand
{
public:
    static constexpr int kId = 0x4B56; // any id: every recorded step may merge with the one before

    WordsCommand(UndoRecorder& recorder, bool send, const QString& text, int step)
        : QUndoCommand(text)
        , m_recorder(recorder)
        , m_send(send)
        , m_step(step)
    {
    }

    void add(int index, uint32_t before, uint32_t after)
    {
        auto it = m_words.find(index);
        if (it == m_words.end())
            m_words.insert(index, { before, after });
        else
            it->second = after;
    }
    bool isEmpty() const { return m_words.isEmpty(); }

    int id() const override { return kId; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const WordsCommand*>(other);
        if (next->m_step != m_step || next->m_send != m_send)
            return false;
        for (auto it = next->m_words.cbegin(); it != next->m_words.cend(); ++it)
            add(it.key(), it->first, it->second);
        setText(next->text()); // the step's name says where the gesture ended ("… 6.5 dB")
        return true;
    }

    void undo() override { put(false); }
    void redo() override
    {
        // Pushed after the change happened: the first redo has nothing to do.
        if (m_pushed)
            put(true);
        m_pushed = true;
    }

private:
    void put(bool after)
    {
        QVector<QPair<int, uint32_t>> words;
        for (auto it = m_words.cbegin(); it != m_words.cend(); ++it)
            words << qMakePair(it.key(), after ? it->second : it->first);
        m_recorder.apply(words, m_send);
    }

    UndoRecorder& m_recorder;
    bool m_send;
    int m_step;
    bool m_pushed = false;
    QMap<int, QPair<uint32_t, uint32_t>> m_words;
};

UndoRecorder::UndoRecorder(CodecSession& session, QUndoStack& stack, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_stack(stack)
    , m_shadow(session.image().words())
{
    connect(&m_session, &CodecSession::wordsChanged, this, &UndoRecorder::onWordsChanged);
    // Undo or redo moves the top: what follows is a new step.
    connect(&m_stack, &QUndoStack::indexChanged, this, [this] {
        if (!m_replaying)
            return;
        endStep();
    });
    QCoreApplication::instance()->installEventFilter(this);
}

UndoRecorder::~UndoRecorder()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool UndoRecorder::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
        endStep();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab)
            endStep();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void UndoRecorder::apply(const QVector<QPair<int, uint32_t>>& words, bool send)
{
    if (words.isEmpty())
        return;
    // One change of the span the words cover, so the page on show repaints once; words in
    // between keep their values and are neither written nor recorded.
    int first = words.first().first;
    int last = first;
    for (const auto& w : words) {
        first = qMin(first, w.first);
        last = qMax(last, w.first);
    }
    QVector<uint32_t> span;
    for (int i = first; i <= last; ++i)
        span << m_session.word(i);
    for (const auto& w : words)
        span[w.first - first] = w.second;
    m_replaying = true;
    if (send)
        m_session.storeWords(first, span, this);
    else
        m_session.setImageWords(first, span, this, CodecSession::Change::ImageEdit);
    m_replaying = false;
    endStep();
}

void UndoRecorder::settleTidiedWords()
{
    // The announcements are over: what the tidied words hold now is the image as it stands.
    for (const int index : qAsConst(m_tidiedDuringAnnouncement))
        m_shadow[size_t(index)] = m_session.word(index);
    m_tidiedDuringAnnouncement.clear();
}

QString UndoRecorder::stepName(int first, int last, QObject* source, CodecSession::Change change) const
{
    // A command that stores many words names itself on its source ("EQ text … imported").
    const QString named = source ? source->property(kStepNameProperty).toString() : QString();
    if (!named.isEmpty())
        return named;
    if (change == CodecSession::Change::Load)
        return tr("Configuration loaded from a file");
    // Otherwise the words say what they now hold, as the user set it ("DAC EQ band 1: 1000 Hz,
    // +6.5 dB"), when they all belong to one field.
    WordMeaning::WordArray words {};
    for (int i = 0; i < WordMeaning::kWordCount; ++i)
        words[size_t(i)] = m_session.word(i);
    const QString name = WordMeaning::name(first);
    bool oneField = !name.isEmpty();
    for (int i = first + 1; i <= last && oneField; ++i)
        oneField = WordMeaning::name(i) == name;
    if (oneField) {
        // Of the words that changed, the last one tells most (a text's end, a band's last word).
        int changed = last;
        while (changed > first && m_shadow[size_t(changed)] == words[size_t(changed)])
            --changed;
        const QString described = WordMeaning::describe(words, changed);
        if (!described.isEmpty())
            return described;
    }
    if (first == last)
        return tr("Edit word %1").arg(first);
    return tr("Edit words %1-%2").arg(first).arg(last);
}

void UndoRecorder::onWordsChanged(int first, int last, QObject* source, CodecSession::Change change)
{
    const bool recorded = !m_replaying
        && (change == CodecSession::Change::Edit || change == CodecSession::Change::ImageEdit
            || change == CodecSession::Change::Load);
    const bool send = change == CodecSession::Change::Edit;
    const bool sameStep = m_step == m_topStep && source == m_topSource && change == m_topChange
        && m_sinceLastChange.isValid() && m_sinceLastChange.elapsed() <= kStepPauseMs;
    if (recorded && !sameStep)
        endStep();

    // A change that is no step made inside another change's announcement (a page on show
    // tidying a word that a load brought) can arrive here before that change does: recording
    // it into the shadow now would lose the word's value from before the load.
    if (!recorded && m_session.announcementDepth() > 1) {
        if (m_tidiedDuringAnnouncement.isEmpty())
            QMetaObject::invokeMethod(this, &UndoRecorder::settleTidiedWords, Qt::QueuedConnection);
        for (int i = first; i <= last; ++i)
            m_tidiedDuringAnnouncement.insert(i);
        return;
    }

    const QString text = stepName(first, last, source, change);
    auto* command = new WordsCommand(*this, send, text, m_step);
    for (int i = first; i <= last; ++i) {
        const uint32_t now = m_session.word(i);
        if (m_shadow[size_t(i)] != now)
            command->add(i, m_shadow[size_t(i)], now);
        m_shadow[size_t(i)] = now;
        m_tidiedDuringAnnouncement.remove(i);
    }
    if (!recorded || command->isEmpty()) {
        delete command;
        return;
    }
    m_topStep = m_step;
    m_topSource = source;
    m_topChange = change;
    m_sinceLastChange.start();
    m_stack.push(command); // merges with the step on top when it is the same gesture
}
