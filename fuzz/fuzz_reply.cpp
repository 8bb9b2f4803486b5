// SPDX-License-Identifier: GPL-3.0-or-later
// Reply handling through a fake backend: whatever input reports the device sends, before
// and after the request, only a whole 11-byte report numbered 0x4B is taken as the answer,
// its fields come from their offsets, and a failed exchange leaves the caller's value alone.
#include "core/registerimage.h"
#include "device/devicelink.h"
#include "fuzz/fuzzcheck.h"
#include "tests/support/testlink.h"

#include <deque>

namespace
{

using Report = std::vector<uint8_t>;

struct Script {
    std::deque<Report> stale; // waiting before the request
    std::deque<Report> after; // arriving once the request is written
    bool written = false;
    int writes = 0;
};

class FakeHandle : public HidHandle
{
public:
    explicit FakeHandle(Script* script)
        : m_script(script)
    {
    }
    int write(const uint8_t*, size_t length) override
    {
        ++m_script->writes;
        m_script->written = true;
        return int(length);
    }
    int read(uint8_t* data, size_t length, int) override
    {
        std::deque<Report>& queue = m_script->stale.empty() && m_script->written ? m_script->after : m_script->stale;
        if (queue.empty())
            return 0;
        const Report r = queue.front();
        queue.pop_front();
        const size_t n = std::min(length, r.size());
        std::copy(r.begin(), r.begin() + long(n), data);
        return int(n);
    }
    QString serialNumber(int) override { return QStringLiteral("FUZZ01"); }

private:
    Script* m_script;
};

class FakeBackend : public HidBackend
{
public:
    std::vector<HidDeviceRecord> enumerate(uint16_t, uint16_t) override { return {}; }
    std::unique_ptr<HidHandle> open(const QByteArray&) override { return std::make_unique<FakeHandle>(&script); }
    Script script;
};

Report readReport(FuzzedDataProvider& in)
{
    // Lengths 1..64 (a read of 0 bytes means nothing arrived): 11 is a whole report,
    // anything else a short or a long one.
    const int length = in.ConsumeIntegralInRange<int>(1, 64);
    Report r(size_t(length), 0);
    for (uint8_t& b : r)
        b = in.ConsumeIntegral<uint8_t>();
    // Most reports carry the right number, so the fuzzer reaches the value checks.
    if (in.ConsumeBool())
        r[0] = Protocol::kReportNumber;
    return r;
}

bool isWholeReply(const Report& r)
{
    return CommandReport::isReply(r.data(), int(r.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    FakeBackend backend;
    const int staleCount = in.ConsumeIntegralInRange<int>(0, 3);
    for (int i = 0; i < staleCount; ++i)
        backend.script.stale.push_back(readReport(in));
    const int replyCount = in.ConsumeIntegralInRange<int>(0, 2);
    for (int i = 0; i < replyCount; ++i)
        backend.script.after.push_back(readReport(in));
    const int op = in.ConsumeIntegralInRange<int>(0, 4);
    const uint32_t address = in.ConsumeIntegral<uint32_t>();

    TestLink link({ &backend });
    FUZZ_CHECK(link.open(QStringLiteral("fuzz")));
    const Report reply = backend.script.after.empty() ? Report() : backend.script.after.front();
    const bool whole = isWholeReply(reply);
    const uint32_t untouched = 0xA5A55A5A;
    uint32_t value = untouched;
    bool ok = false;
    switch (op) {
    case 0:
        ok = link.readWord(address, &value);
        break;
    case 1:
        ok = link.readChipRegister(address, &value);
        break;
    case 2:
        ok = link.writeWord(address, in.ConsumeIntegral<uint32_t>());
        break;
    case 3:
        ok = link.saveToFlash();
        break;
    case 4: {
        QByteArray raw("untouched");
        ok = link.transferRawReport(QByteArray(11, '\x4b'), &raw);
        FUZZ_CHECK(ok ? raw == QByteArray(reinterpret_cast<const char*>(reply.data()), 11) : raw == "untouched");
        break;
    }
    }
    FUZZ_CHECK(backend.script.writes == 1);
    // Stale reports are drained before the request and never answer it.
    if (op == 0 || op == 1) {
        FUZZ_CHECK(ok == whole);
        if (ok)
            FUZZ_CHECK(value == readLe32(reply.data() + (op == 0 ? 7 : 1)));
        else
            FUZZ_CHECK(value == untouched);
    } else if (op == 2 || op == 3) {
        FUZZ_CHECK(ok == (whole && readLe32(reply.data() + 7) == Protocol::kStatusOk));
    } else {
        FUZZ_CHECK(ok == whole);
    }
    return 0;
}
