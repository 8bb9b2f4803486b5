// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testsupport.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

// Members are built in declaration order, so the temporary folder already exists when its path is
// handed to the virtual codec; a latency of 0 keeps tests from waiting on simulated USB delays.
VirtualDeviceFixture::VirtualDeviceFixture(bool open)
    : m_session(std::make_unique<CodecSession>())
{
    auto codec = std::make_unique<VirtualCodec>(m_dir.path());
    codec->setLatencyUs(0);
    // The raw pointer is taken before the move, which leaves `codec` empty; from here on the
    // session owns the codec.
    m_codec = codec.get();
    m_session->addBackend(std::move(codec));
    if (open)
        this->open();
}

void VirtualDeviceFixture::open()
{
    m_session->open(QString::fromLatin1(VirtualCodec::kPath));
    m_session->waitForIdle();
}

void VirtualDeviceFixture::close()
{
    m_session->close();
    m_session->waitForIdle();
}

// Starts from a copy of the session's current words, lays the bytes over it and loads the result
// back into the session, so no report goes to the device.
void ImageAccess::setBytes(const QByteArray& bytes)
{
    RegisterImage image;
    image.setWords(m_session.image().words());
    image.setBytes(bytes);
    m_session.loadImage(image.words());
}

// Members are destroyed in reverse order, so the session and its codec go before the temporary
// folder that holds the flash.
VirtualDeviceFixture::~VirtualDeviceFixture() = default;

VirtualCodec& VirtualDeviceFixture::codec()
{
    m_session->waitForIdle();
    return *m_codec;
}

QVector<QPair<uint32_t, uint32_t>> VirtualDeviceFixture::writtenWords()
{
    QVector<QPair<uint32_t, uint32_t>> out;
    for (const CommandReport& r : codec().receivedCommands(Protocol::Command::WriteWord))
        out << qMakePair(r.address, r.value);
    return out;
}

void VirtualDeviceFixture::setImageWord(int index, uint32_t value)
{
    m_session->setImageWords(index, { value }, nullptr, CodecSession::Change::Normalise);
}

void VirtualDeviceFixture::setImageBytes(const QByteArray& bytes)
{
    image().setBytes(bytes);
}

namespace
{
QtMessageHandler g_previous = nullptr;

void failingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Any other message goes on to the handler that was installed before, if there was one.
    if (message.contains(QLatin1String("No matching signal"))) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(message));
        std::abort();
    }
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

void failOnNoMatchingSignal()
{
    g_previous = qInstallMessageHandler(failingHandler);
}
