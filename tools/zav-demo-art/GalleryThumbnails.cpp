// The demo's gallery thumbnails: the first page of each gallery, cut from
// the pictures the story shows.
#include "Pictures.h"

namespace zav::demoart {

Canvas PaintAlbumThumbnails()
{
    Canvas grid(768, 432, Hex(0x000000));
    PutThumbnail(grid, 0, PaintMemoryBackground(), 5);
    PutThumbnail(grid, 1, PaintTowerEvent(), 5);
    return grid;
}

Canvas PaintReplayThumbnails()
{
    Canvas grid(768, 432, Hex(0x000000));
    PutThumbnail(grid, 0, PaintMemoryBackground(), 5);
    return grid;
}

} // namespace zav::demoart
