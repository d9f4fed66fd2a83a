/*
 * Lets drawing go to an offscreen surface of another size or sample count, and then copies it to
 * the screen. Begin makes the surfaces when needed and binds the one to draw on; End resolves the
 * samples, if there are several, and stretches the result over the screen. End relies on the size,
 * sample count and binding that Begin left, so the two must be called as a pair.
 */
#include "platform/gfx/render_target.h"

#include <GLES3/gl3.h>

namespace saltmere {

void RenderTarget::Surface::Allocate(Gpu& gpu, int width, int height, int samples) {
  framebuffer.Ensure(gpu, GpuObject::Kind::Framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
  const auto attach = [&](GpuObject& buffer, GLenum format, GLenum attachment) {
    buffer.Ensure(gpu, GpuObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
  };
  attach(color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
  attach(depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
}

void RenderTarget::Begin(Gpu& gpu, Vec2 size, int wantedSamples) {
  const int newWidth = Clamp(RoundToInt(size.x), 1, gpu.Device().maxTextureSize);
  const int newHeight = Clamp(RoundToInt(size.y), 1, gpu.Device().maxTextureSize);
  const int newSamples = std::min(wantedSamples, gpu.Device().maxSamples);
  // Storage is made anew only when something changed. Testing plain is enough for both surfaces,
  // as it is allocated whatever the sample count.
  if (!plain.framebuffer.BelongsTo(gpu) || newWidth != width || newHeight != height ||
      newSamples != samples) {
    width = newWidth;
    height = newHeight;
    samples = newSamples;
    // Needed with multisampling too, since End resolves into it.
    plain.Allocate(gpu, width, height, 0);
    if (samples > 1) multisampled.Allocate(gpu, width, height, samples);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, (samples > 1 ? multisampled : plain).framebuffer.Name());
  gpu.SetViewport(Rect(0, 0, width, height));
}

void RenderTarget::End(const Rect& screenPixels) {
  // Samples can be resolved only into a surface of the same size and format.
  if (samples > 1) {
    // Begin bound its surface for reading as well as drawing, so only the drawing side moves here
    // and the samples are read from multisampled.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain.framebuffer.Name());
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, plain.framebuffer.Name());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Only colour is copied: GL allows linear filtering for no depth blit.
  glBlitFramebuffer(0, 0, width, height, ToInt(screenPixels.x), ToInt(screenPixels.y),
                    ToInt(screenPixels.Right()), ToInt(screenPixels.y + screenPixels.height),
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace saltmere
