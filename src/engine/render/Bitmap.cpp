/*
 * Copies one picture's pixels over another's a row at a time, replacing them without blending.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace engine {

void Bitmap::Blit(const Bitmap& src, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width, x + src.width), y1 = std::min(height, y + src.height);
    // Leaving here also keeps a negative width out of memcpy's unsigned size.
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row)
        std::memcpy(Row(row) + x0 * 4, src.Row(row - y) + (x0 - x) * 4,
                    static_cast<std::size_t>(x1 - x0) * 4);
}

}  // namespace engine
