// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/openfailure.h"

#include <cerrno>

namespace
{

// Case-insensitive substring test that returns true at the first needle found in `text`, and false
// when none is found or the list is empty.
bool containsAny(const QString& text, std::initializer_list<const char*> needles)
{
    for (const char* n : needles) {
        if (text.contains(QLatin1String(n), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

// The errno decides first. Only an errno outside the listed values, including 0, lets the text
// decide, and the text is checked in the order permission, busy, gone, so a text matching two
// groups takes the first. Example: errno 0 with "Device or resource busy" gives Busy.
OpenFailureKind OpenFailureText::classify(int errnoValue, const QString& backendText)
{
    switch (errnoValue) {
    case EACCES:
    case EPERM:
        return OpenFailureKind::PermissionDenied;
    case EBUSY:
        return OpenFailureKind::Busy;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return OpenFailureKind::Gone;
    default:
        break;
    }
    // errno may have been overwritten inside the library; its message still says what happened.
    // Linux: strerror() texts; Windows: the system's messages for ERROR_ACCESS_DENIED,
    // ERROR_SHARING_VIOLATION and ERROR_FILE_NOT_FOUND / ERROR_DEVICE_NOT_CONNECTED.
    if (containsAny(backendText, { "permission denied", "access is denied", "operation not permitted" }))
        return OpenFailureKind::PermissionDenied;
    if (containsAny(backendText, { "resource busy", "device or resource busy", "being used by another process" }))
        return OpenFailureKind::Busy;
    // The bare "not connected" also catches any other message with that wording, which then counts
    // as Gone.
    if (containsAny(backendText,
            { "no such file", "no such device", "cannot find the file", "device is not connected", "not connected" }))
        return OpenFailureKind::Gone;
    // Other still reaches the user with the backend text, because explain() appends the detail for
    // every kind but None.
    return OpenFailureKind::Other;
}

// Builds the sentence for the kind, then adds the detail. None returns an empty string even when a
// detail is set, so a successful open never shows text.
QString OpenFailureText::explain(const OpenFailure& failure)
{
    QString text;
    switch (failure.kind) {
    case OpenFailureKind::None:
        return {};
    case OpenFailureKind::PermissionDenied:
        text = tr("Permission denied: this user may not open the device. Install the udev rule %1 "
                  "(sudo cmake --install build, then sudo udevadm control --reload && sudo udevadm trigger) "
                  "and plug the device in again.")
                   .arg(QLatin1String(kUdevRuleName));
        break;
    case OpenFailureKind::Busy:
        text = tr("The device is busy: another program has it open. Close that program and try again.");
        break;
    case OpenFailureKind::Gone:
        text = tr("The device is gone: it was unplugged or reset. Plug it in, refresh the list and try again.");
        break;
    case OpenFailureKind::Other:
        text = tr("The device did not open.");
        break;
    }
    // An empty detail leaves only the kind's sentence. Otherwise, Busy with detail "x" reads "The
    // device is busy: … try again. Reason: x".
    if (!failure.detail.isEmpty())
        text += QLatin1Char(' ') + tr("Reason: %1").arg(failure.detail);
    return text;
}
