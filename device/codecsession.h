// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/registerimage.h"
#include "core/registermodel.h"
#include "device/hidbackend.h"

#include <QObject>
#include <QStringList>
#include <QVector>
#include <bitset>
#include <functional>
#include <memory>

// The program's one connection to the codec: the host image of its 256 words, the HID
// backends and the open device. Everything that talks to the device runs in order on an
// I/O thread of its own; the caller's thread (the window's) never waits for a report.
//
// An edit goes through store(): the image changes at once and the word's write joins the
// queue. Writes of one word that are still waiting collapse to the latest value; every
// other request keeps its place, so SAVE or CLEAR clicked after an edit comes after that
// edit's write, and SYNC or DOWNLOAD after all pending edits. Results come back as signals
// on the session's thread.
class CodecSession : public RegisterModel
{
    Q_OBJECT

public:
    enum class Transfer { None, ReadAll, WriteAll };
    Q_ENUM(Transfer)
    enum class Command { Save, Clear };
    Q_ENUM(Command)

    explicit CodecSession(QObject* parent = nullptr);
    // Sends the writes still waiting (stopping at the first failure), cancels a transfer,
    // closes the device and stops the I/O thread.
    ~CodecSession() override;

    // Backends, in the order their devices are listed. The session owns what it is given.
    void addBackend(std::unique_ptr<HidBackend> backend);
    // Initialises every backend (hid_init for hidapi).
    bool initBackends();
    // Entry texts "product|path" of the devices worth listing. Enumeration asks the system,
    // not the device, and runs on the caller's thread.
    QStringList enumerateDevices(uint16_t vendorId);

    // Opens the device at `path` after the requests already queued; opened() tells how it went.
    void open(const QString& path);
    // Cancels a running transfer and closes the device once the requests queued before are
    // done. isOpen() is false from now on.
    void close();
    // True from a successful open() until close() or a lost device.
    bool isOpen() const { return m_open; }
    // What the system lists for the open device (product, serial number...); an empty record
    // when none is open or it is no longer listed. Asks the system, not the device.
    HidDeviceRecord openDeviceRecord();

    // The host image. Change it through store()/storeWords()/loadImage() so that listeners hear.
    const RegisterImage& image() const { return m_image; }
    uint32_t word(int index) const override { return m_image.word(index); }

    // An edit: the image holds `word` at once and its write is queued when a device is open.
    // `source` (the page that made the edit) comes back in wordsChanged so that it can skip
    // its own repaint. Refused (false) while a whole-image transfer runs.
    bool store(int index, uint32_t word, QObject* source = nullptr);
    bool storeWord(int index, uint32_t word, QObject* source = nullptr) override { return store(index, word, source); }
    // Several edits in one: the words from `first` on, each written only when it changed.
    bool storeWords(int first, const QVector<uint32_t>& words, QObject* source = nullptr) override;
    // Changes image words without any device traffic (the USB page's apply, a page's
    // normalisation, a test); refused during a transfer.
    bool setImageWords(int first, const QVector<uint32_t>& words, QObject* source = nullptr,
        Change change = Change::ImageEdit) override;
    // Replaces the whole image without device traffic (a file import).
    bool loadImage(const RegisterImage::Words& words, QObject* source = nullptr);

    // What the device holds compared with the host. Words whose write failed, or that were
    // edited while the device was away, are "unsent": the device's RAM differs there.
    // "Not in flash": edits made since the last successful SAVE.
    QVector<int> unsentWords() const;
    int unsentCount() const { return int(m_unsent.count()); }
    bool flashOutdated() const { return m_flashOutdated; }
    // Queues the writes of the unsent words again, with their values in the image.
    void resendUnsent();

    // What the device was last known to hold: the words read by SYNC or a read-back, and
    // the words it confirmed writing (an edit, DOWNLOAD). Forgotten when a device opens.
    // Returns how many image words differ from a known device word; `unknown` gets how
    // many device words the host does not know.
    int wordsDifferingFromDevice(int* unknown = nullptr) const;
    // Reads the 256 words back without touching the image, after the requests queued
    // before; deviceWordsRead() hands them over.
    void readDeviceWords();

    // SYNC: reads the 256 words into a staging copy; the image changes only when all arrived.
    bool readAll();
    // DOWNLOAD: writes the image's 256 words, in order.
    bool writeAll();
    // Stops a running transfer before its next exchange.
    void cancelTransfer();
    Transfer transfer() const { return m_transfer; }
    bool transferRunning() const { return m_transfer != Transfer::None; }

    void save();
    void clear();

    // The register page: a word of the device ("R"/"W") or a chip register (0x08 / 0x88).
    enum class Register { Word, Chip };
    void readRegister(Register kind, uint32_t address);
    void writeRegister(Register kind, uint32_t address, uint32_t value);

    // Blocks until every queued request is done and delivers the results. For tests and
    // the command-line tool; the window never calls it.
    bool waitForIdle(int timeoutMs = 30000);

    // Test hook: while held, the I/O thread takes no new request, so a test can line up
    // several before any is sent.
    void holdQueueForTesting(bool hold);

    // How many wordsChanged() announcements are under way: above 1 inside a listener's own
    // change made while it hears of another (a page tidying a word a load brought).
    int announcementDepth() const { return m_announcementDepth; }

signals:
    // `reason` explains a failure in words the user can act on.
    void opened(bool ok, const QString& path, const QString& reason);
    // unsentCount() or flashOutdated() changed.
    void deviceStateChanged();
    void closed();
    void transferStarted(CodecSession::Transfer transfer);
    void transferProgress(CodecSession::Transfer transfer, int done, int total);
    // Each result carries its reason: why it failed, in words the user can act on (empty when
    // it did not fail). `stoppedAt` is the word at which a failed or cancelled transfer stopped
    // (256 when done).
    void transferFinished(
        CodecSession::Transfer transfer, bool ok, bool cancelled, int stoppedAt, const QString& reason);
    void commandFinished(CodecSession::Command command, bool ok, const QString& reason);
    void registerRead(uint32_t address, bool ok, uint32_t value);
    void registerWritten(uint32_t address, bool ok);
    // The result of readDeviceWords(): all 256 words when `ok`, else those read before the failure.
    void deviceWordsRead(bool ok, const RegisterImage::Words& words, const QString& reason);
    // A queued edit's write that the device did not confirm.
    void writeFailed(int index, uint32_t word, const QString& reason);
    // An exchange failed: the reason in words, for a log.
    void linkError(const QString& reason);
    // Every report written (outgoing) and read, with the time it passed (ms since the epoch).
    void reportTraffic(bool outgoing, const QByteArray& report, qint64 msecsSinceEpoch);

protected:
    // Switches the traffic tap on; it goes off by itself at the first report nobody hears.
    void connectNotify(const QMetaMethod& signal) override;

private:
    struct Job;
    void announce(int first, int last, QObject* source, Change change);
    void enqueue(Job job);
    void run();
    void execute(Job& job);
    void runReadAll();
    void runWriteAll(std::shared_ptr<const RegisterImage::Words> snapshot);
    void post(std::function<void()> fn);
    bool editable(int first, int count) const;
    void finishTransfer(Transfer transfer, bool ok, bool cancelled, int stoppedAt,
        std::shared_ptr<const RegisterImage::Words> written = nullptr, const QString& reason = QString());
    void queueWrite(int index, uint32_t word);
    void noteEdit(int index);
    void writeDone(int index, uint32_t word, bool ok);
    void setFlashOutdated(bool outdated);
    // An edit: the flash no longer holds the configuration, until a SAVE queued after it.
    void markEdited();
    void runReadBack();
    void noteDeviceWord(int index, uint32_t word);

    RegisterImage m_image;
    bool m_open = false;
    QString m_openPath; // the device open now
    bool m_everOpened = false;
    std::bitset<RegisterImage::kWordCount> m_unsent;
    bool m_flashOutdated = false;
    quint64 m_editCount = 0; // edits so far; a SAVE covers those counted when it was queued
    RegisterImage::Words m_deviceWords {}; // what the device was last known to hold ...
    std::bitset<RegisterImage::kWordCount> m_deviceKnown; // ... where this bit is set
    Transfer m_transfer = Transfer::None;
    int m_announcementDepth = 0;

    // The device listing, the link to the open device (I/O thread only), the request queue
    // and the I/O thread itself.
    struct Io;
    std::unique_ptr<Io> m_io;
};

Q_DECLARE_METATYPE(RegisterImage::Words)
