// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// korvi-cli's exit codes (see main.cpp).
enum CliExit { kOk = 0, kDeviceFailed = 1, kBadUsage = 2, kBadInput = 3, kVerifyFailed = 4, kOutputFailed = 5 };
