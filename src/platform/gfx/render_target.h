// A surface to draw on in place of the screen, for another resolution or for multisampling.
#pragma once

#include "platform/gfx/gpu.h"

namespace saltmere {

class RenderTarget {
 public:
  // Drawing goes here from now on. The size is in whole pixels.
  void Begin(Gpu& gpu, Vec2 size, int samples);
  // Stretches what was drawn over a rectangle of the screen, where drawing then goes again.
  void End(const Rect& screenPixels);

 private:
  struct Surface {
    GpuObject framebuffer;
    GpuObject color;
    GpuObject depth;

    void Allocate(Gpu& gpu, int width, int height, int samples);
  };

  Surface plain;
  Surface multisampled;
  int width = 0;
  int height = 0;
  int samples = 0;
};

}  // namespace saltmere
