#pragma once
// The end-to-end tests' names for the shared program runner.
#include "test_support/program_run.h"

namespace cli_testing {

using test_support::AsNobody;
using test_support::ProgramPath;
using test_support::RunOptions;
using test_support::RunProgram;
using test_support::RunResult;
using test_support::StdoutTarget;
using test_support::UnderFileSizeLimit;

}  // namespace cli_testing
