// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/eqset.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <memory>

class DeviceLink;
class HidapiBackend;
class VirtualCodec;

// The command line's whole access to a device, in one place: backends, choosing and opening
// a device, reading and writing the 256 words, SAVE. Blocking calls are fine here: there is
// no window to keep responsive.
class CliDevice
{
public:
    struct Options {
        bool virtualDevice = false; // list the software codec after the real devices
        QString virtualFlashFolder; // where it keeps its flash; empty: the user's data folder
        QString path; // the device to open; empty: the only one listed
    };

    explicit CliDevice(const Options& options);
    ~CliDevice();
    CliDevice(const CliDevice&) = delete;
    CliDevice& operator=(const CliDevice&) = delete;

    // "product|path" of every device listed.
    QStringList list() const;
    bool open(QString* error);
    QString product() const { return m_product; }
    QString serial() const { return m_serial; }

    bool readAll(RegisterWords* words, QString* error);
    // Writes, in increasing index order, each word of `wanted` that differs from `current`.
    bool writeChanged(const RegisterWords& current, const RegisterWords& wanted, int* written, QString* error);
    bool save(QString* error);
    // The software codec when --virtual-device listed it (its audio path reads its words).
    VirtualCodec* virtualCodec() const { return m_virtual.get(); }

private:
    std::unique_ptr<HidapiBackend> m_hidapi;
    std::unique_ptr<VirtualCodec> m_virtual;
    std::unique_ptr<DeviceLink> m_link;
    QString m_path;
    QString m_product;
    QString m_serial;
};

// A command's parser with the device options every command that opens a device takes
// (--virtual-device, --device, --virtual-flash), and what they say once parsed. A command adds
// them to its parser with its own options.
struct CliDeviceCommand {
    QCommandLineParser parser;
    QCommandLineOption virtualDevice { QStringLiteral("virtual-device") };
    QCommandLineOption device { QStringLiteral("device"), QString(), QStringLiteral("path") };
    QCommandLineOption virtualFlash { QStringLiteral("virtual-flash"), QString(), QStringLiteral("dir") };

    // The software codec's flash folder defaults to $KORVI_VIRTUAL_FLASH_DIR.
    CliDevice::Options deviceOptions() const;
};
