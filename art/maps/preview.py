"""Draws a map as the game does, by running the game's ground shader in OpenGL ES without a window."""
import ctypes as c
import re

import numpy as np
from PIL import Image

from maps.terrain import PITCH

WIDTH, HEIGHT = 1280, 720
EGL_SURFACELESS, EGL_RENDERABLE_TYPE, EGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_RED_SIZE = 0x31DD, 0x3040, 0x40, 0x3033, 0x3024
EGL_WIDTH, EGL_HEIGHT, EGL_CLIENT_VERSION, EGL_NONE = 0x3057, 0x3056, 0x3098, 0x3038
VERTEX_SHADER, FRAGMENT_SHADER, LINK_STATUS, TRIANGLES = 0x8B31, 0x8B30, 0x8B82, 4
TEXTURE_2D, TEXTURE0, RGBA, UNSIGNED_BYTE = 0x0DE1, 0x84C0, 0x1908, 0x1401
MIN_FILTER, WRAP_S, WRAP_T = 0x2801, 0x2802, 0x2803
LINEAR, LINEAR_MIPMAP_NEAREST, REPEAT, CLAMP = 0x2601, 0x2701, 0x2901, 0x812F

COVER_VIEW = """#version 300 es
uniform vec4 uView;
out vec2 vPlace;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
  vPlace = uView.xy + corner * uView.zw;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}"""


def integers(*values):
    return (c.c_int * len(values))(*values)


def open_context():
    egl = c.CDLL("libEGL.so.1")
    for function in (egl.eglGetPlatformDisplay, egl.eglCreatePbufferSurface, egl.eglCreateContext):
        function.restype = c.c_void_p
    display, config = c.c_void_p(egl.eglGetPlatformDisplay(EGL_SURFACELESS, None, None)), c.c_void_p()
    egl.eglInitialize(display, None, None)
    wanted = integers(EGL_RENDERABLE_TYPE, EGL_ES3_BIT, EGL_SURFACE_TYPE, 1, EGL_RED_SIZE, 8, EGL_NONE)
    egl.eglChooseConfig(display, wanted, c.byref(config), 1, integers(0))
    surface = c.c_void_p(egl.eglCreatePbufferSurface(display, config, integers(EGL_WIDTH, WIDTH, EGL_HEIGHT, HEIGHT, EGL_NONE)))
    context = c.c_void_p(egl.eglCreateContext(display, config, None, integers(EGL_CLIENT_VERSION, 3, EGL_NONE)))
    if not egl.eglMakeCurrent(display, surface, surface, context):
        raise RuntimeError("no OpenGL ES 3 context for the previews")
    return c.CDLL("libGLESv2.so.2")


class Preview:
    def __init__(self, source, folder):
        shader = re.search(r'R"glsl\((.*?)\)glsl"', source.read_text(), re.S)[1]
        self.gl, self.folder = open_context(), folder
        self.program = self.link("#version 300 es\nprecision highp float;\n" + shader)
        self.atlas = Image.open(folder / "props.png").convert("RGBA")

    def link(self, fragment):
        gl, linked = self.gl, integers(0)
        program = gl.glCreateProgram()
        for kind, source in ((VERTEX_SHADER, COVER_VIEW), (FRAGMENT_SHADER, fragment)):
            shader = gl.glCreateShader(kind)
            gl.glShaderSource(shader, 1, c.byref(c.c_char_p(source.encode())), None)
            gl.glCompileShader(shader)
            gl.glAttachShader(program, shader)
        gl.glLinkProgram(program)
        gl.glGetProgramiv(program, LINK_STATUS, linked)
        if not linked[0]:
            raise RuntimeError("the ground shader does not compile")
        gl.glUseProgram(program)
        return program

    def load(self, art):
        gl = self.gl
        pictures = [("uBase", f"base{art}.jpg", False), ("uControl", f"control{art}.png", False),
                    ("uDetail", "detail.png", True), ("uWaves", "waves.png", True)]
        for unit, (uniform, name, tiles) in enumerate(pictures):
            picture = Image.open(self.folder / name).convert("RGBA")
            gl.glActiveTexture(TEXTURE0 + unit)
            gl.glBindTexture(TEXTURE_2D, unit + 1)
            gl.glTexImage2D(TEXTURE_2D, 0, RGBA, *picture.size, 0, RGBA, UNSIGNED_BYTE, picture.tobytes())
            gl.glGenerateMipmap(TEXTURE_2D)
            gl.glTexParameteri(TEXTURE_2D, MIN_FILTER, LINEAR_MIPMAP_NEAREST if tiles else LINEAR)
            for axis in (WRAP_S, WRAP_T):
                gl.glTexParameteri(TEXTURE_2D, axis, REPEAT if tiles else CLAMP)
            gl.glUniform1i(gl.glGetUniformLocation(self.program, uniform.encode()), unit)
        self.props = np.loadtxt(self.folder / f"props{art}.txt")

    def view(self, centre, pixels_per_unit, seconds=12.0):
        gl = self.gl
        zoom = np.array([1, np.sin(PITCH)]) * pixels_per_unit
        span = (WIDTH, HEIGHT) / zoom
        corner = centre - span / 2
        gl.glUniform4f(gl.glGetUniformLocation(self.program, b"uView"), *map(c.c_float, (*corner, *span)))
        gl.glUniform1f(gl.glGetUniformLocation(self.program, b"uTime"), c.c_float(seconds))
        gl.glDrawArrays(TRIANGLES, 0, 3)
        pixels = c.create_string_buffer(WIDTH * HEIGHT * 4)
        gl.glReadPixels(0, 0, WIDTH, HEIGHT, RGBA, UNSIGNED_BYTE, pixels)
        picture = Image.frombytes("RGBA", (WIDTH, HEIGHT), pixels.raw).convert("RGB")
        for left, top, width, height, x, y, columns, rows, shade in self.props:
            size = tuple(np.ceil((width, height) * zoom).astype(int))
            sprite = self.atlas.crop((x, y, x + columns, y + rows)).resize(size, Image.BILINEAR)
            shaded = Image.fromarray((np.asarray(sprite)[..., :3] * shade).astype(np.uint8))
            picture.paste(shaded, tuple((((left, top) - corner) * zoom).astype(int)), sprite)
        return picture
