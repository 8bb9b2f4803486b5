// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/registerimage.h"

#include <QString>

class CodecSession;
class QWidget;

// The File menu's operations on device program files. Dialogs and message boxes go through
// Prompts, parented to `parent`.

// Asks for a program file and writes a copy of it, with the register image in its
// configuration region, under the chosen name followed by "_new.bin"; then opens the folder
// that holds the copy. A file that cannot be read (or is larger than ProgramFile::kMaxFileSize)
// or a copy that cannot be written whole (a full disk, say) is reported in a message box, and
// then no folder is opened and no shortened copy is left. Returns the copy's absolute path,
// empty when nothing was written.
QString exportProgramFile(QWidget* parent, const CodecSession& session);
// The export dialog's caption: which file to choose, and that the copy goes beside it.
QString exportCaption();

// Asks for a program file and replaces all 256 words of the register image with its
// configuration region (no device traffic). Returns true when the image was replaced; a file
// that cannot be read or holds no whole region is reported and leaves the image as it was,
// and so does a whole-image transfer in progress.
bool importProgramFile(QWidget* parent, CodecSession& session);

// Asks for a program file (dialog caption `caption`) and reads the 256 words of its
// configuration region into `words`, and the chosen name into `fileName`. A file that cannot
// be read or holds no whole region is reported under `title`; false then, and on cancel.
bool readProgramFileWords(QWidget* parent, const QString& caption, const QString& title, RegisterImage::Words* words,
    QString* fileName = nullptr);
