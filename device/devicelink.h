#pragma once

#include "commandreport.h"
#include "hidbackend.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The process-wide HID session: at most one open device, the writeThrough flag and the
// command functions. Each function returns true on success and shows nothing.

// Backends that carry the reports, in the order their devices are listed. The program
// starts with the hidapi backend, followed by the virtual codec under --virtual-device.
// The link does not own the backends; they must outlive it or be removed first.
void setDeviceBackends(const std::vector<HidBackend*>& backends);
std::vector<HidBackend*> deviceBackends();

// Initialises every backend (hid_init for hidapi). Called once while the main window is built.
bool initDeviceLibrary();

bool openDevice(const QString& path);
void closeDevice();
bool isDeviceOpen();
// Entry texts "product|path" of the devices worth listing (see the .cpp for the filter).
QStringList enumerateDevices(uint16_t vendorId);

// While writeThrough is false, the word and register commands succeed without any I/O.
bool writeThrough();
void setWriteThrough(bool on);

// Clears writeThrough for the lifetime of the object and sets it again at the end, the
// way a page brackets its repaint from the image.
class WriteThroughPause
{
public:
    WriteThroughPause() { setWriteThrough(false); }
    ~WriteThroughPause() { setWriteThrough(true); }
    WriteThroughPause(const WriteThroughPause&) = delete;
    WriteThroughPause& operator=(const WriteThroughPause&) = delete;
};

bool writeWord(uint32_t index, uint32_t word);
bool readWord(uint32_t index, uint32_t* out);
bool saveToFlash();
bool clearFlash();
bool readChipRegister(uint32_t address, uint32_t* out);
bool writeChipRegister(uint32_t address, uint32_t value);

// Further operations that no screen uses in this version.
bool sendCommand(uint8_t command, uint32_t address, uint32_t value, uint32_t* out);
bool readChipText(uint32_t address, int wordCount, QString* text);
bool transferRawReport(const QByteArray& request, QByteArray* reply);
bool writeRawReport(const QByteArray& request);
bool writeTestReport();
bool openDeviceByIds(uint16_t vendorId, uint16_t productId);
QString deviceSerialNumber();
std::vector<HidDeviceRecord> listDeviceRecords(uint16_t vendorId, uint16_t productId);

namespace DeviceLinkLimits
{
// Reports already waiting are discarded before a request that expects a reply, so a late
// or unsolicited report is never taken as the answer; a device that keeps sending cannot
// hold the program longer than this many zero-wait reads.
constexpr int kMaxStaleReports = 64;
constexpr int kSerialMaxChars = 50;
constexpr int kMaxDeviceRecords = 26;
constexpr int kChipTextBytes = 20;
} // namespace DeviceLinkLimits
