/*
 * Keeps a picture's pixels in memory and brings the device's copy up to date when it is bound.
 * Edits only widen one range of stale rows; Bind sends that range, or the whole picture to a new
 * device object, and then empties it.
 */
#include "platform/gfx/texture.h"

#include <GLES3/gl3.h>

namespace saltmere {

Image& Texture::EditRows(int firstRow, int rowCount) {
  // The range is half open and kept within the picture. Edits of 2 rows at 2 and 2 rows at 10 join
  // into 2 to 12, so the rows between are sent too.
  staleFrom = std::min(staleFrom, std::max(firstRow, 0));
  staleTo = std::max(staleTo, std::min(firstRow + rowCount, Height()));
  return image;
}

void Texture::SetWrap(TextureWrap wrap) {
  optionsStale |= options.wrap != wrap;
  options.wrap = wrap;
}

bool Texture::Bind(Gpu& gpu) const {
  const bool fresh = object.Ensure(gpu, GpuObject::Kind::Texture);
  const bool stale = staleFrom < staleTo;
  glBindTexture(GL_TEXTURE_2D, object.Name());
  if (fresh) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width(), Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
  } else if (stale) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, staleFrom, Width(), staleTo - staleFrom, GL_RGBA, GL_UNSIGNED_BYTE,
                    &image.At(0, staleFrom));
  }
  // The smaller levels are made from level 0, so they must follow every change to it.
  if (options.mipmaps && (fresh || stale)) glGenerateMipmap(GL_TEXTURE_2D);
  if (fresh || optionsStale) SendOptions();
  staleFrom = IntMax;
  staleTo = 0;
  optionsStale = false;
  return fresh;
}

void Texture::SendOptions() const {
  const GLint filter = options.filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // One mipmap level at a time: blending two doubles the cost of every pixel in software.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace saltmere
