// GoogleTest's way of failing the running test from anywhere in it.
#include <gtest/gtest.h>

#include "unanswered_questions.h"

namespace test_support {

void FailRunningTest(const std::string& text) { ADD_FAILURE() << text; }

}  // namespace test_support
