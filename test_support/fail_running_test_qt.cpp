// Qt Test's way of failing the running test from anywhere in it.
#include <QTest>

#include "unanswered_questions.h"

namespace test_support {

void FailRunningTest(const std::string& text) { QTest::qFail(text.c_str(), __FILE__, __LINE__); }

}  // namespace test_support
