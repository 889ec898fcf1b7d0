#pragma once
// The end-to-end tests' names for the shared whole-file helpers and scratch folder.
#include "test_support/whole_files.h"

namespace cli_testing {

using test_support::Bytes;
using test_support::EntriesOf;
using test_support::InodeOf;
using test_support::LockedFolder;
using test_support::ReadBytes;
using test_support::ReadText;
using test_support::ScratchDir;
using test_support::WriteBytes;

}  // namespace cli_testing
