/*
 * Builds a button from its data: selected when bfSelected is set, on a canvas of at least 1×1.
 */
#include "outside/viewkit/ImageButton.h"

#include <algorithm>

TImageButton::TImageButton(int id, const TButtonData& data, QObject* parent)
    : QObject(parent),
      Id(id),
      Data(data),
      Selected(data.Flags[TButtonData::bfSelected] != 0),
      Canvas(std::max(data.Width, 1), std::max(data.Height, 1))
{
}
