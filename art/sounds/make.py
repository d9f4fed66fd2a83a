"""Synthesises the cannon sounds in layers, and draws their spectrograms."""
import numpy as np
from PIL import Image, ImageDraw
from scipy import signal
from scipy.io import wavfile

from kit import paths, picture
from kit.fields import ramp, to_image

RATE = 44100
CLIPS_PER_SET = 5
PEAK = 0.7  # a broadside plays several clips at once


def clock(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def hiss(rng, t, low, high):
    """Noise of deviation 1 between two frequencies."""
    sound = signal.sosfilt(signal.butter(2, (low, high), "band", fs=RATE, output="sos"), rng.standard_normal(len(t)))
    return sound / sound.std()


def swell(t, start, attack, decay):
    since = (t - start).clip(0)
    return (1 - np.exp(-since / attack)) * np.exp(-since / decay)


def flutter(rng, t, rate, depth):
    """An uneven gain, as in rolling thunder."""
    knots = np.arange(0, t[-1] + 1, 1 / rate)
    return np.exp(depth * np.interp(t, knots, rng.standard_normal(len(knots))))


def blast(rng, t, pitch, length):
    """Noise whose high bands die first."""
    bands = [(35, 110, 1.0, 0.24), (110, 280, 1.0, 0.16), (280, 750, 0.9, 0.13), (750, 2200, 0.65, 0.07), (2200, 9000, 0.45, 0.025)]
    return sum(gain * hiss(rng, t, low * pitch, high * pitch) * swell(t, 0, 0.3 / high, decay * length)
               for low, high, gain, decay in bands)


def thump(t, high, low, decay):
    frequency = low + (high - low) * np.exp(-t / 0.025)
    return np.sin(2 * np.pi * np.cumsum(frequency) / RATE) * swell(t, 0, 0.001, decay)


def knock(rng, t, start, pitch, decay):
    """A struck plank: a click and a few heavily damped, inharmonic bands."""
    return sum(hiss(rng, t, pitch * ratio * 0.88, pitch * ratio * 1.12) * swell(t, start, 0.0002, decay / ratio ** 0.6) / ratio ** 0.5
               for ratio in (1, 1.7, 2.76, 4.1))


def splinters(rng, t, start, spread, count):
    """Fibres snapping, densely at first."""
    snaps = np.zeros_like(t)
    for delay in rng.exponential(spread, count):
        snaps += rng.lognormal(0, 0.6) * np.exp(-delay / spread / 3) * swell(t, start + delay, 0.0001, rng.uniform(0.0008, 0.004))
    return snaps * (hiss(rng, t, 900, 3200) + 0.5 * hiss(rng, t, 3000, 8000))


def over_water(rng, t, sound, amount, decay):
    """Adds a dull reverberation with two far echoes."""
    shape = swell(t, 0.02, 0.03, decay) + sum(gain * swell(t, start * rng.uniform(0.8, 1.2), 0.02, 0.08) for start, gain in ((0.3, 0.4), (0.65, 0.2)))
    response = hiss(rng, t, 40, 1300) * shape
    tail = signal.fftconvolve(sound, response)[:len(t)]
    return sound + amount * tail * sound.std() / tail.std()


def fire(rng):
    t, pitch = clock(2.2), rng.uniform(0.85, 1.2)
    report = blast(rng, t, pitch, rng.uniform(0.9, 1.2)) + 2.2 * thump(t, 190 * pitch, 52 * pitch, 0.13)
    rumble = hiss(rng, t, 40, 240) * swell(t, 0.06, 0.1, 0.5) * flutter(rng, t, 14, 0.4)
    carriage = knock(rng, t, rng.uniform(0.16, 0.24), 210 * pitch, 0.04)
    return over_water(rng, t, np.tanh(0.6 * report) + 0.13 * rumble + 0.05 * carriage, 0.38, 0.42)


def hit(rng):
    t, pitch = clock(1.3), rng.uniform(0.85, 1.2)
    impact = 0.55 * blast(rng, t, 1.5 * pitch, 0.45) + 1.4 * thump(t, 230 * pitch, 85 * pitch, 0.06) + knock(rng, t, 0, 260 * pitch, 0.07)
    tearing = 0.5 * splinters(rng, t, 0.008, 0.06, 60) + 0.3 * splinters(rng, t, rng.uniform(0.1, 0.2), 0.05, 26)
    debris = sum(0.45 * np.exp(-start / 0.3) * knock(rng, t, start, rng.uniform(380, 1100), 0.02) for start in rng.uniform(0.1, 0.8, 9))
    spray = hiss(rng, t, 1500, 7000) * swell(t, 0.3, 0.1, 0.2) * flutter(rng, t, 70, 0.5)
    return over_water(rng, t, np.tanh(0.6 * (impact + tearing + debris)) + 0.018 * spray, 0.2, 0.22)


def mastered(sound):
    sound = signal.sosfilt(signal.butter(2, 30, "high", fs=RATE, output="sos"), sound)
    sound *= np.linspace(3, 0, len(sound)).clip(0, 1) ** 2
    return (sound / abs(sound).max() * PEAK * 32767).astype(np.int16)


def spectrogram(samples, height=200, wave_height=60):
    """30 Hz to 16 kHz on a logarithmic scale, 80 dB deep, over the waveform."""
    hop = 256
    frequencies, _, spectrum = signal.stft(samples / 32768, RATE, nperseg=1024, noverlap=1024 - hop, nfft=8192)
    level = 20 * np.log10(abs(spectrum[np.searchsorted(frequencies, np.geomspace(16000, 30, height))]) + 1e-9)
    sheet = Image.new("RGB", (level.shape[1], height + wave_height))
    sheet.paste(to_image(ramp(level, [(-95, "#000000"), (-70, "#40106a"), (-45, "#e0482a"), (-15, "#ffffb0")])))
    for x, start in enumerate(range(0, len(samples), hop)):
        reach, middle = abs(samples[start:start + hop]).max() / 32768 * wave_height / 2, height + wave_height / 2
        ImageDraw.Draw(sheet).line((x, middle - reach, x, middle + reach), "white")
    return sheet


def main():
    sheets = []
    for seed, (prefix, synthesise) in enumerate((("cannon_fire", fire), ("cannon_hit", hit))):
        for index in range(CLIPS_PER_SET):
            samples = mastered(synthesise(np.random.default_rng((seed, index))))
            wavfile.write(paths.asset(f"Sounds/{prefix}_{index}", "wav"), RATE, samples)
            sheets.append((f"{prefix}_{index}", spectrogram(samples)))
    picture.contact_sheet("sounds", sheets, width=1960)


if __name__ == "__main__":
    main()
