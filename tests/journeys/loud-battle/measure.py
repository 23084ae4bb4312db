"""Peak, clipped samples and loudness of a recording of the mix (mono 32-bit floats at 44.1 kHz)."""
import array
import math
import sys

# The RMS of this quest's recording before the mix had a limiter (four runs: -20.69 to -21.11), and how far the mix
# may move from it.
LOUDNESS_BEFORE_DB = -20.9
LOUDNESS_TOLERANCE_DB = 1.0

samples = array.array("f")
with open(sys.argv[1], "rb") as recording:
    samples.frombytes(recording.read())
if len(samples) < 44100 * 20:
    sys.exit(f"the recording holds only {len(samples) / 44100:.1f} s")

peak = max(map(abs, samples))
clipped = sum(1 for sample in samples if abs(sample) >= 1)
loudness = 10 * math.log10(math.fsum(sample * sample for sample in samples) / len(samples))
print(f"{len(samples) / 44100:.1f} s, peak {peak:.4f}, {clipped} samples at full scale, RMS {loudness:.2f} dBFS")
if clipped:
    sys.exit("the mix reaches full scale")
if abs(loudness - LOUDNESS_BEFORE_DB) > LOUDNESS_TOLERANCE_DB:
    sys.exit(f"the mix is {loudness - LOUDNESS_BEFORE_DB:+.2f} dB from its loudness of {LOUDNESS_BEFORE_DB} dBFS")
