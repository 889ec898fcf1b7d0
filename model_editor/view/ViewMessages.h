#pragma once
// What the model view's core reports: textures it could not find or read.
#include "messages/message.h"

namespace tavrin {

// {1}: the texture's name as the model stores it.
inline const messages::MessageForm kTextureNotFound{"Нет текстуры {1}", "Texture {1} not found"};
// {1}: the file.
inline const messages::MessageForm kDdsTooShort{"{1}: файл короче заголовка DDS",
                                                "{1}: the file is shorter than a DDS header"};
inline const messages::MessageForm kDdsNotDds{"{1}: это не файл DDS", "{1}: not a DDS file"};
// {2}: the width, {3}: the height.
inline const messages::MessageForm kDdsBadSize{"{1}: недопустимый размер {2}×{3}",
                                               "{1}: invalid size {2}×{3}"};
// {2}: the format, e.g. "DX10" or "BC7".
inline const messages::MessageForm kDdsUnsupportedFormat{
    "{1}: формат {2} не поддерживается", "{1}: format {2} is not supported"};
inline const messages::MessageForm kDdsTruncated{"{1}: данные изображения обрезаны",
                                                 "{1}: the image data is cut short"};
// {2}: the system's reason.
inline const messages::MessageForm kTextureUnreadable{"{1}: не читается ({2})",
                                                      "{1}: cannot be read ({2})"};

}  // namespace tavrin
