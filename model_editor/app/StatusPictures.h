#pragma once
// The two pictures of the status icon, drawn in code: 33 x 33 pixels on a transparent ground.
#include <QPixmap>

// A green circle with a white tick.
QPixmap MakeSuccessPicture();
// A red circle with a white cross.
QPixmap MakeFailurePicture();
