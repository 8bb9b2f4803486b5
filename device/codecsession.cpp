// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/codecsession.h"

#include "device/devicelink.h"
#include "device/devicelisting.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaMethod>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct CodecSession::Job {
    enum class Kind {
        Open,
        Close,
        WriteWord,
        ReadAll,
        WriteAll,
        Save,
        Clear,
        ReadWord,
        ReadChip,
        WriteWordRegister,
        WriteChip,
        ReadBack
    };
    Kind kind = Kind::WriteWord;
    uint32_t address = 0; // word index or register address
    uint32_t value = 0;
    QString path;
    std::shared_ptr<const RegisterImage::Words> words; // DOWNLOAD's snapshot of the image
    quint64 editCount = 0; // SAVE: the edits queued before it
};

struct CodecSession::Io {
    DeviceListing listing; // any thread, under its own lock
    DeviceLink link; // the open device: the I/O thread only
    std::mutex mutex; // guards the queue and the flags below
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> queue;
    bool busy = false;
    bool stopping = false;
    bool held = false;
    std::atomic<bool> cancel { false };
    std::atomic<bool> tapOn { false };
    std::thread thread;
};

CodecSession::CodecSession(QObject* parent)
    : RegisterModel(parent)
    , m_io(std::make_unique<Io>())
{
    qRegisterMetaType<CodecSession::Transfer>("CodecSession::Transfer");
    qRegisterMetaType<CodecSession::Command>("CodecSession::Command");
    qRegisterMetaType<RegisterModel::Change>("RegisterModel::Change");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<RegisterImage::Words>("RegisterImage::Words");
    m_io->link.setTrafficTap([this](bool outgoing, const uint8_t* data, int length) {
        if (!m_io->tapOn.load(std::memory_order_relaxed))
            return;
        const QByteArray report(reinterpret_cast<const char*>(data), length);
        const qint64 when = QDateTime::currentMSecsSinceEpoch();
        post([this, outgoing, report, when] {
            // Checked here, on the session's thread with no lock held: Qt calls
            // disconnectNotify() with its own mutex locked, where asking is not allowed.
            if (!isSignalConnected(QMetaMethod::fromSignal(&CodecSession::reportTraffic))) {
                m_io->tapOn = false;
                return;
            }
            emit reportTraffic(outgoing, report, when);
        });
    });
    m_io->thread = std::thread([this] { run(); });
}

CodecSession::~CodecSession()
{
    {
        const std::lock_guard<std::mutex> lock(m_io->mutex);
        m_io->stopping = true;
    }
    m_io->cancel = true;
    m_io->wake.notify_all();
    m_io->thread.join();
    m_io->link.close();
}

void CodecSession::connectNotify(const QMetaMethod& signal)
{
    // Only an atomic store: Qt may call this with its connection lock held.
    if (signal == QMetaMethod::fromSignal(&CodecSession::reportTraffic))
        m_io->tapOn = true;
}

void CodecSession::addBackend(std::unique_ptr<HidBackend> backend)
{
    m_io->listing.addBackend(std::move(backend));
    // Only while no device is open: the I/O thread holds no handle then.
    m_io->link.setBackends(m_io->listing.backends());
}

bool CodecSession::initBackends()
{
    return m_io->listing.init();
}

QStringList CodecSession::enumerateDevices(uint16_t vendorId)
{
    return m_io->listing.enumerate(vendorId);
}

HidDeviceRecord CodecSession::openDeviceRecord()
{
    if (!m_open)
        return {};
    return m_io->listing.record(m_openPath);
}

void CodecSession::post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void CodecSession::enqueue(Job job)
{
    {
        const std::lock_guard<std::mutex> lock(m_io->mutex);
        if (job.kind == Job::Kind::WriteWord) {
            // A write of the same word that is still waiting, with only other writes after
            // it, is replaced: the device gets the latest value once, and nothing that was
            // asked for after the earlier write moves in front of the new one.
            for (auto it = m_io->queue.end(); it != m_io->queue.begin();) {
                --it;
                if (it->kind != Job::Kind::WriteWord)
                    break;
                if (it->address == job.address) {
                    m_io->queue.erase(it);
                    break;
                }
            }
        }
        m_io->queue.push_back(std::move(job));
    }
    m_io->wake.notify_one();
}

void CodecSession::open(const QString& path)
{
    Job job;
    job.kind = Job::Kind::Open;
    job.path = path;
    enqueue(std::move(job));
}

void CodecSession::close()
{
    if (transferRunning())
        cancelTransfer();
    m_open = false;
    Job job;
    job.kind = Job::Kind::Close;
    enqueue(std::move(job));
}

bool CodecSession::editable(int first, int count) const
{
    return !transferRunning() && first >= 0 && count >= 0 && first + count <= RegisterImage::kWordCount;
}

void CodecSession::queueWrite(int index, uint32_t word)
{
    Job job;
    job.kind = Job::Kind::WriteWord;
    job.address = uint32_t(index);
    job.value = word;
    enqueue(std::move(job));
}

// An edit the device did not get: it counts as unsent once the host has known a device.
void CodecSession::noteEdit(int index)
{
    if (m_everOpened && !m_unsent.test(size_t(index))) {
        m_unsent.set(size_t(index));
        emit deviceStateChanged();
    }
}

void CodecSession::noteDeviceWord(int index, uint32_t word)
{
    m_deviceWords[size_t(index)] = word;
    m_deviceKnown.set(size_t(index));
}

int CodecSession::wordsDifferingFromDevice(int* unknown) const
{
    int differing = 0;
    for (int i = 0; i < RegisterImage::kWordCount; ++i) {
        if (m_deviceKnown.test(size_t(i)) && m_deviceWords[size_t(i)] != m_image.word(i))
            ++differing;
    }
    if (unknown)
        *unknown = RegisterImage::kWordCount - int(m_deviceKnown.count());
    return differing;
}

void CodecSession::readDeviceWords()
{
    Job job;
    job.kind = Job::Kind::ReadBack;
    enqueue(std::move(job));
}

void CodecSession::writeDone(int index, uint32_t word, bool ok)
{
    const bool before = m_unsent.test(size_t(index));
    if (ok)
        noteDeviceWord(index, word);
    else
        m_deviceKnown.reset(size_t(index)); // the write may or may not have landed
    if (!ok) {
        if (m_everOpened)
            m_unsent.set(size_t(index));
    } else if (m_image.word(index) == word)
        m_unsent.reset(size_t(index)); // a newer value on its way stays unsent until it lands
    if (m_unsent.test(size_t(index)) != before)
        emit deviceStateChanged();
}

void CodecSession::setFlashOutdated(bool outdated)
{
    if (m_flashOutdated == outdated)
        return;
    m_flashOutdated = outdated;
    emit deviceStateChanged();
}

void CodecSession::markEdited()
{
    ++m_editCount;
    setFlashOutdated(true);
}

QVector<int> CodecSession::unsentWords() const
{
    QVector<int> out;
    for (int i = 0; i < RegisterImage::kWordCount; ++i) {
        if (m_unsent.test(size_t(i)))
            out << i;
    }
    return out;
}

void CodecSession::resendUnsent()
{
    if (!m_open || transferRunning())
        return;
    for (int index : unsentWords())
        queueWrite(index, m_image.word(index));
}

bool CodecSession::store(int index, uint32_t word, QObject* source)
{
    if (!editable(index, 1))
        return false;
    // Storing the value a word already holds with no device open changes nothing (a page
    // setting up its controls); with a device open the write may still change its RAM.
    const bool changed = m_image.word(index) != word;
    m_image.setWord(index, word);
    if (m_open)
        queueWrite(index, word);
    else if (changed)
        noteEdit(index);
    if (changed || m_open)
        markEdited();
    announce(index, index, source, Change::Edit);
    return true;
}

bool CodecSession::storeWords(int first, const QVector<uint32_t>& words, QObject* source)
{
    if (!editable(first, words.size()))
        return false;
    if (words.isEmpty())
        return true;
    bool changed = false;
    for (int i = 0; i < words.size(); ++i) {
        const int index = first + i;
        if (m_image.word(index) == words[i])
            continue;
        changed = true;
        m_image.setWord(index, words[i]);
        if (m_open)
            queueWrite(index, words[i]);
        else
            noteEdit(index);
    }
    if (changed)
        markEdited();
    announce(first, first + words.size() - 1, source, Change::Edit);
    return true;
}

bool CodecSession::setImageWords(int first, const QVector<uint32_t>& words, QObject* source, Change change)
{
    if (!editable(first, words.size()))
        return false;
    if (words.isEmpty())
        return true;
    for (int i = 0; i < words.size(); ++i) {
        const int index = first + i;
        if (change == Change::ImageEdit && m_image.word(index) != words[i]) {
            noteEdit(index);
            markEdited();
        }
        m_image.setWord(index, words[i]);
    }
    announce(first, first + words.size() - 1, source, change);
    return true;
}

void CodecSession::announce(int first, int last, QObject* source, Change change)
{
    ++m_announcementDepth;
    emit wordsChanged(first, last, source, change);
    --m_announcementDepth;
}

bool CodecSession::loadImage(const RegisterImage::Words& words, QObject* source)
{
    if (transferRunning())
        return false;
    for (int i = 0; i < RegisterImage::kWordCount; ++i) {
        if (m_image.word(i) != words[size_t(i)]) {
            noteEdit(i);
            markEdited();
        }
    }
    m_image.setWords(words);
    announce(0, RegisterImage::kWordCount - 1, source, Change::Load);
    return true;
}

bool CodecSession::readAll()
{
    if (transferRunning())
        return false;
    m_io->cancel = false;
    m_transfer = Transfer::ReadAll;
    emit transferStarted(m_transfer);
    Job job;
    job.kind = Job::Kind::ReadAll;
    enqueue(std::move(job));
    return true;
}

bool CodecSession::writeAll()
{
    if (transferRunning())
        return false;
    m_io->cancel = false;
    m_transfer = Transfer::WriteAll;
    emit transferStarted(m_transfer);
    Job job;
    job.kind = Job::Kind::WriteAll;
    job.words = std::make_shared<const RegisterImage::Words>(m_image.words());
    enqueue(std::move(job));
    return true;
}

void CodecSession::cancelTransfer()
{
    if (transferRunning())
        m_io->cancel = true;
}

void CodecSession::save()
{
    Job job;
    job.kind = Job::Kind::Save;
    job.editCount = m_editCount;
    enqueue(std::move(job));
}

void CodecSession::clear()
{
    Job job;
    job.kind = Job::Kind::Clear;
    enqueue(std::move(job));
}

void CodecSession::readRegister(Register kind, uint32_t address)
{
    Job job;
    job.kind = kind == Register::Word ? Job::Kind::ReadWord : Job::Kind::ReadChip;
    job.address = address;
    enqueue(std::move(job));
}

void CodecSession::writeRegister(Register kind, uint32_t address, uint32_t value)
{
    // A word of the image written by hand is an edit like any other: the image keeps it, so
    // a later DOWNLOAD or export carries it instead of putting the old value back.
    if (kind == Register::Word && address < uint32_t(RegisterImage::kWordCount) && !transferRunning()) {
        const int index = int(address);
        m_image.setWord(index, value);
        markEdited();
        announce(index, index, nullptr, Change::Edit);
    }
    Job job;
    job.kind = kind == Register::Word ? Job::Kind::WriteWordRegister : Job::Kind::WriteChip;
    job.address = address;
    job.value = value;
    enqueue(std::move(job));
}

void CodecSession::holdQueueForTesting(bool hold)
{
    {
        const std::lock_guard<std::mutex> lock(m_io->mutex);
        m_io->held = hold;
    }
    m_io->wake.notify_all();
}

bool CodecSession::waitForIdle(int timeoutMs)
{
    {
        std::unique_lock<std::mutex> lock(m_io->mutex);
        const bool idle = m_io->idle.wait_for(
            lock, std::chrono::milliseconds(timeoutMs), [this] { return m_io->queue.empty() && !m_io->busy; });
        if (!idle)
            return false;
    }
    // The results were posted to this object's thread: deliver them now.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    return true;
}

void CodecSession::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_io->mutex);
            m_io->wake.wait(lock, [this] { return m_io->stopping || (!m_io->held && !m_io->queue.empty()); });
            if (m_io->queue.empty())
                return; // stopping, and everything asked for is done
            job = std::move(m_io->queue.front());
            m_io->queue.pop_front();
            m_io->busy = true;
        }
        execute(job);
        {
            const std::lock_guard<std::mutex> lock(m_io->mutex);
            m_io->busy = false;
            if (m_io->queue.empty())
                m_io->idle.notify_all();
        }
    }
}

void CodecSession::execute(Job& job)
{
    switch (job.kind) {
    case Job::Kind::Open: {
        OpenFailure failure;
        // Opening lists through the backends, which the listing keeps to one caller at a time.
        const bool ok = m_io->listing.open(m_io->link, job.path, &failure);
        const QString path = job.path;
        const QString reason = ok ? QString() : OpenFailureText::explain(failure);
        post([this, ok, path, reason] {
            m_open = ok;
            if (ok) {
                m_everOpened = true;
                m_openPath = path;
                m_deviceKnown.reset(); // another device, or one that restarted from its flash
            }
            emit opened(ok, path, reason);
        });
        break;
    }
    case Job::Kind::Close:
        m_io->link.close();
        post([this] { emit closed(); });
        break;
    case Job::Kind::WriteWord: {
        const int index = int(job.address);
        const uint32_t value = job.value;
        if (m_io->link.isOpen() && m_io->link.writeWord(job.address, job.value)) {
            post([this, index, value] { writeDone(index, value, true); });
            break;
        }
        // Closed before the write's turn came, or the device did not confirm it: the edit
        // stays in the image and counts as unsent.
        const QString reason = m_io->link.lastError();
        post([this, index, value, reason] {
            writeDone(index, value, false);
            emit linkError(reason);
            emit writeFailed(index, value, reason);
        });
        bool stopping = false;
        {
            const std::lock_guard<std::mutex> lock(m_io->mutex);
            stopping = m_io->stopping;
            if (stopping) {
                // Quitting over a device that fails: do not make the user wait a time-out
                // per remaining write.
                m_io->queue.clear();
            }
        }
        break;
    }
    case Job::Kind::ReadAll:
        runReadAll();
        break;
    case Job::Kind::ReadBack:
        runReadBack();
        break;
    case Job::Kind::WriteAll:
        runWriteAll(job.words);
        break;
    case Job::Kind::Save:
    case Job::Kind::Clear: {
        const bool save = job.kind == Job::Kind::Save;
        const bool ok = save ? m_io->link.saveToFlash() : m_io->link.clearFlash();
        const Command command = save ? Command::Save : Command::Clear;
        const QString reason = m_io->link.lastError();
        const quint64 covered = job.editCount;
        post([this, command, ok, reason, covered] {
            // After SAVE the flash holds what the device held when SAVE ran: the edits queued
            // before it, unsent words aside. An edit queued after it reached only the RAM.
            if (ok)
                setFlashOutdated(command == Command::Clear || m_unsent.any() || m_editCount != covered);
            if (!ok)
                emit linkError(reason);
            emit commandFinished(command, ok, ok ? QString() : reason);
        });
        break;
    }
    case Job::Kind::ReadWord:
    case Job::Kind::ReadChip: {
        uint32_t value = 0;
        const uint32_t address = job.address;
        const bool ok = job.kind == Job::Kind::ReadWord ? m_io->link.readWord(address, &value)
                                                        : m_io->link.readChipRegister(address, &value);
        post([this, address, ok, value] { emit registerRead(address, ok, value); });
        break;
    }
    case Job::Kind::WriteWordRegister:
    case Job::Kind::WriteChip: {
        const uint32_t address = job.address;
        const bool word = job.kind == Job::Kind::WriteWordRegister;
        const uint32_t value = job.value;
        const bool ok = word ? m_io->link.writeWord(address, value) : m_io->link.writeChipRegister(address, value);
        post([this, address, value, ok, word] {
            if (word && address < uint32_t(RegisterImage::kWordCount))
                writeDone(int(address), value, ok);
            emit registerWritten(address, ok);
        });
        break;
    }
    }
}

namespace
{
// Progress reaches the window at most this often: a bar repainted for every word would cost
// the window's thread more than the transfer itself.
constexpr auto kProgressInterval = std::chrono::milliseconds(40);

class ProgressThrottle
{
public:
    bool due(int done, int total)
    {
        const auto now = std::chrono::steady_clock::now();
        if (done < total && now - m_last < kProgressInterval)
            return false;
        m_last = now;
        return true;
    }

private:
    std::chrono::steady_clock::time_point m_last {};
};
} // namespace

void CodecSession::runReadAll()
{
    ProgressThrottle throttle;
    RegisterImage::Words staging {};
    for (int i = 0; i < RegisterImage::kWordCount; ++i) {
        if (m_io->cancel) {
            finishTransfer(Transfer::ReadAll, false, true, i);
            return;
        }
        if (!m_io->link.readWord(uint32_t(i), &staging[size_t(i)])) {
            const QString reason = m_io->link.lastError();
            post([this, reason] { emit linkError(reason); });
            finishTransfer(Transfer::ReadAll, false, false, i, nullptr, reason);
            return;
        }
        if (throttle.due(i + 1, RegisterImage::kWordCount))
            post([this, i] { emit transferProgress(Transfer::ReadAll, i + 1, RegisterImage::kWordCount); });
    }
    // All 256 words arrived: only now do they replace the image.
    post([this, staging] {
        m_image.setWords(staging);
        m_deviceWords = staging;
        m_deviceKnown.set();
        m_transfer = Transfer::None;
        if (m_unsent.any()) {
            m_unsent.reset(); // host and device agree again
            emit deviceStateChanged();
        }
        announce(0, RegisterImage::kWordCount - 1, nullptr, Change::Read);
        emit transferFinished(Transfer::ReadAll, true, false, RegisterImage::kWordCount, QString());
    });
}

void CodecSession::runReadBack()
{
    RegisterImage::Words words {};
    for (int i = 0; i < RegisterImage::kWordCount; ++i) {
        if (!m_io->link.readWord(uint32_t(i), &words[size_t(i)])) {
            const QString reason = m_io->link.lastError();
            post([this, words, reason] {
                emit linkError(reason);
                emit deviceWordsRead(false, words, reason);
            });
            return;
        }
    }
    post([this, words] {
        m_deviceWords = words;
        m_deviceKnown.set();
        emit deviceWordsRead(true, words, QString());
    });
}

void CodecSession::runWriteAll(std::shared_ptr<const RegisterImage::Words> snapshot)
{
    ProgressThrottle throttle;
    const RegisterImage::Words& words = *snapshot;
    for (int i = 0; i < RegisterImage::kWordCount; ++i) {
        if (m_io->cancel) {
            finishTransfer(Transfer::WriteAll, false, true, i, snapshot);
            return;
        }
        if (!m_io->link.writeWord(uint32_t(i), words[size_t(i)])) {
            // The device holds the new words before this one and its own from here on.
            const QString reason = m_io->link.lastError();
            post([this, reason] { emit linkError(reason); });
            finishTransfer(Transfer::WriteAll, false, false, i, snapshot, reason);
            return;
        }
        if (throttle.due(i + 1, RegisterImage::kWordCount))
            post([this, i] { emit transferProgress(Transfer::WriteAll, i + 1, RegisterImage::kWordCount); });
    }
    finishTransfer(Transfer::WriteAll, true, false, RegisterImage::kWordCount, snapshot);
}

void CodecSession::finishTransfer(Transfer transfer, bool ok, bool cancelled, int stoppedAt,
    std::shared_ptr<const RegisterImage::Words> written, const QString& reason)
{
    post([this, transfer, ok, cancelled, stoppedAt, written, reason] {
        m_transfer = Transfer::None;
        if (transfer == Transfer::WriteAll && written) {
            for (int i = 0; i < stoppedAt; ++i)
                noteDeviceWord(i, (*written)[size_t(i)]);
            if (stoppedAt < RegisterImage::kWordCount)
                m_deviceKnown.reset(size_t(stoppedAt)); // the failed write may or may not have landed
        }
        if (transfer == Transfer::WriteAll) {
            // The words before `stoppedAt` reached the device; the others may not have.
            const auto before = m_unsent;
            for (int i = 0; i < RegisterImage::kWordCount; ++i)
                m_unsent.set(size_t(i), i >= stoppedAt);
            if (stoppedAt > 0)
                m_flashOutdated = true;
            if (m_unsent != before || stoppedAt > 0)
                emit deviceStateChanged();
        }
        emit transferFinished(transfer, ok, cancelled, stoppedAt, reason);
    });
}
