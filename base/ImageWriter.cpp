/*
 * Fills a fixed-size name field with text cut before its first zero byte, then zeros.
 */
#include "base/ImageWriter.h"

#include "base/Cp932.h"

namespace zav {

void ImageWriter::NameField(std::string_view text, size_t size)
{
    const std::string_view kept = cp932::CutAtBoundary(text.substr(0, text.find('\0')), size - 1);
    Bytes(kept);
    Zeros(size - kept.size());
}

} // namespace zav
