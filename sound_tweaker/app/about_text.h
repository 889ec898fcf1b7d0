#pragma once
// The text of the About box.
#include <QString>

QString AboutText();
