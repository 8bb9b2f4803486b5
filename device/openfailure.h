// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QMetaType>
#include <QString>

// Why a HID device did not open, sorted into the cases a user can act on.
enum class OpenFailureKind {
    None, // it opened
    PermissionDenied, // the hidraw node (or the Windows HID handle) refuses this user
    Busy, // another program holds the device exclusively
    Gone, // the device is no longer there (unplugged between listing and opening)
    Other, // anything else: the backend's own reason is all there is
};

struct OpenFailure {
    OpenFailureKind kind = OpenFailureKind::None;
    QString detail; // the backend's own words, shown as they are; may be empty

    bool operator==(const OpenFailure& o) const { return kind == o.kind && detail == o.detail; }
};

class OpenFailureText
{
    Q_DECLARE_TR_FUNCTIONS(OpenFailureText)

public:
    // The udev rule that grants the user access to the codec's hidraw nodes.
    static constexpr const char* kUdevRuleName = "70-velmo-korvi.rules";

    // Sorts a failed open by the errno the open left behind (0 when unknown) and, failing
    // that, by the backend's message (hidapi puts strerror() or the Windows error text in it).
    static OpenFailureKind classify(int errnoValue, const QString& backendText);

    // What the user is told: the cause, what to do about it, and the backend's own reason.
    static QString explain(const OpenFailure& failure);
};

Q_DECLARE_METATYPE(OpenFailureKind)
Q_DECLARE_METATYPE(OpenFailure)
