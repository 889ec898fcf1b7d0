#pragma once
// The texts of the "Вид модели" window.
#include "messages/message.h"

namespace tavrin {

inline const messages::MessageForm kModelViewTitle{"Вид модели", "Model view"};
inline const messages::MessageForm kModelViewWireframe{"Каркас (W)", "Wireframe (W)"};
// {1}: the child's number as the texture fields show it; {2}: its texture; {3}: its shader.
inline const messages::MessageForm kModelViewChild{"dds[{1}]: {2} ({3})", "dds[{1}]: {2} ({3})"};
inline const messages::MessageForm kModelViewModTextures{"Текстуры:", "Textures:"};
inline const messages::MessageForm kModelViewGameTextures{"Текстуры игры:", "Game textures:"};
inline const messages::MessageForm kModelViewKeys{
    "Мышь, стрелки: поворот. Колесо, +/−: масштаб. Home: вся модель. 0–9: объекты (dds[N]). W: каркас.",
    "Mouse, arrows: turn. Wheel, +/−: zoom. Home: the whole model. 0–9: children (dds[N]). W: wireframe."};
inline const messages::MessageForm kModelViewAllTextures{"Все текстуры найдены",
                                                         "Every texture was found"};
inline const messages::MessageForm kModelViewRendering{"Рисуется…", "Rendering…"};

}  // namespace tavrin
