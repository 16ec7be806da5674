/*
 * Builds the scene back to front in one buffer. ComposeScene prepares the ground and passes each
 * shown picture to DrawPicture, which picks the source rectangle by the picture's format; Blend
 * then turns the drawing mode into a blit. Each draw lands on the result of the earlier ones, so
 * the order of the passes decides the final image.
 */
#include "scene/sprites/SceneComposer.h"

#include "script/Warning.h"
#include "graphics/Blit.h"

#include <string>

namespace zav::scene {

namespace {

constexpr int kHalfOpacity = 128;
constexpr int kFullOpacity = 255;

// Pictures without an alpha channel are copied: exact, and the cheapest draw.
bool IsOpaque(const Picture& picture)
{
    return picture.format == PictureFormat::TrueColour || picture.format == PictureFormat::Paletted;
}

// The rectangle of `source` at (sx, sy) of w x h drawn at (dx, dy).
void Blend(CBuffer& target, const Picture& picture, const CBuffer& source, int dx, int dy, int sx, int sy, int w,
           int h, int opacity)
{
    // Modes 2, 3 and 4 pass no opacity on, so a fade value has no effect on them. A mode outside 1
    // to 5 is drawn as mode 0.
    switch (picture.drawMode) {
    case 1:
        // The clipped destination equals the target's bounds only when the picture covers all of
        // it; a smaller picture blends over what is already there.
        if (Rect::FromSize(dx, dy, w, h).Intersect(target.Bounds()) == target.Bounds())
            target.Clear();
        AlphaBlendOpacity(target, dx, dy, w, h, source, sx, sy, opacity);
        return;
    case 2:
        AddSaturate(target, dx, dy, w, h, source, sx, sy);
        return;
    case 3:
        SubSaturate(target, dx, dy, w, h, source, sx, sy);
        return;
    case 4:
        CopyRect(target, dx, dy, w, h, source, sx, sy);
        return;
    case 5:
        // Integer scaling: 255 becomes 128, and 100 becomes 50.
        AlphaBlendOpacity(target, dx, dy, w, h, source, sx, sy, opacity * kHalfOpacity / 255);
        return;
    default:
        if (IsOpaque(picture) && opacity >= kFullOpacity)
            CopyRect(target, dx, dy, w, h, source, sx, sy);
        else
            AlphaBlendOpacity(target, dx, dy, w, h, source, sx, sy, opacity);
        return;
    }
}

void DrawPartFrame(CBuffer& target, const Picture& picture, Point at, size_t frame, int opacity)
{
    // A frame reaches its image through `block`, so the two indices may differ; either one out of
    // range draws nothing. The part's area gives just the offset, the image its own size.
    if (frame >= picture.parts.size())
        return;
    const PartFrame& part = picture.parts[frame];
    if (part.block >= picture.frameImages.size())
        return;
    const CBuffer& image = picture.frameImages[part.block];
    Blend(target, picture, image, at.x + part.area.left, at.y + part.area.top, 0, 0, image.Width(), image.Height(),
          opacity);
}

} // namespace

void DrawPicture(CBuffer& target, const Picture& picture, Point at, int opacity)
{
    switch (picture.format) {
    case PictureFormat::PartSet: {
        // Frame 0 is the base picture; every other frame is laid over it.
        DrawPartFrame(target, picture, at, 0, opacity);
        // Frame 0 is already drawn; a second pass would blend or add it twice.
        if (const uint16_t frame = picture.ShownFrame(); frame != 0)
            DrawPartFrame(target, picture, at, frame, opacity);
        return;
    }
    case PictureFormat::StripRawFirst:
    case PictureFormat::Strip:
        // Frames are stacked downwards: with a height of 100, frame 2 starts at row 200.
        Blend(target, picture, picture.pixels, at.x, at.y, 0, picture.ShownFrame() * picture.height, picture.width,
              picture.height, opacity);
        return;
    default: {
        const int cellHeight = picture.CellHeight();
        Blend(target, picture, picture.pixels, at.x, at.y, 0, picture.cell * cellHeight, picture.width, cellHeight,
              opacity);
        return;
    }
    }
}

namespace {

void WarnSpriteOrder(SpriteTable& sprites, platform::IMessageSink& sink)
{
    bool systemSeen = false;
    for (int i = 1; i < sprites.Count(); ++i) {
        // With a system sprite at 2 and normal ones at 1, 3 and 4, sprites 3 and 4 are each warned
        // about, 1 is not.
        if (sprites.At(i).IsSystem()) {
            systemSeen = true;
        } else if (systemSeen && !sprites.OrderWarned(i)) {
            sprites.SetOrderWarned(i);
            ShowWarning(sink, "スプライトナンバー " + std::to_string(i) +
                                  " より後のスプライトで通常スプライトを使用しています。\n"
                                  "システムスプライトを指定してください。");
        }
    }
}

void DrawShown(CBuffer& layer, const Picture& picture)
{
    if (picture.Shown())
        DrawPicture(layer, picture, {picture.x, picture.y});
}

} // namespace

void ComposeScene(CBuffer& layer, SpriteTable& sprites, platform::IMessageSink& sink, ISceneButtons* buttons)
{
    WarnSpriteOrder(sprites, sink);

    // The fill colour (alpha 0, as every filled area of the screen) shows
    // wherever no opaque background covers the layer.
    const Picture* background = sprites.Exists() && sprites.At(0).Shown() ? &sprites.At(0) : nullptr;
    // The fill may be skipped only if the background overwrites the whole layer; otherwise pixels
    // of the previous composition would show through.
    const bool covered = background && background->drawMode == 0 && IsOpaque(*background) &&
                         background->ScreenBounds().Intersect(layer.Bounds()) == layer.Bounds();
    if (!covered)
        layer.Fill(sprites.FillColour());
    if (background)
        DrawShown(layer, *background);

    for (const Picture& picture : sprites.Sprites()) {
        if (!picture.IsSystem())
            DrawShown(layer, picture);
    }
    // A second pass keeps system sprites on top even of normal ones with a higher index.
    for (const Picture& picture : sprites.Sprites()) {
        if (picture.IsSystem() && !picture.HiddenByWindows())
            DrawShown(layer, picture);
    }
    if (buttons)
        buttons->DrawButtons(layer);
}

} // namespace zav::scene
