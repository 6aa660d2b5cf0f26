/*
 * Blends grain over rows of opaque picture bytes. When the compiler targets SSE2 or x64, sixteen
 * bytes are done at a time, and a scalar loop finishes the remainder with the same arithmetic, so
 * both paths give identical bytes.
 */
#include "editor/painting/GrainBlend.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VEXMOOR_GRAIN_SSE2 1
#else
#define VEXMOOR_GRAIN_SSE2 0
#endif

namespace GrainBlend
{
void blendRow (std::uint8_t* out, const std::uint8_t* picture, const std::uint8_t* grain, const std::uint8_t* alpha,
               int numBytes) noexcept
{
    int i = 0;

#if VEXMOOR_GRAIN_SSE2
    // Sixteen channels at a time: the kept part fits a byte after the shift, and the
    // saturating add is the clamp.
    const auto zero = _mm_setzero_si128();
    // Bytes are widened to 16 bits because pixel * (256 - alpha) reaches 255 * 256, which does not
    // fit in a byte.
    const auto full = _mm_set1_epi16 (256);

    const auto keptPart = [&] (__m128i pixels, __m128i alphas)
    { return _mm_srli_epi16 (_mm_mullo_epi16 (pixels, _mm_sub_epi16 (full, alphas)), 8); };

    for (; i + 16 <= numBytes; i += 16)
    {
        const auto pixels = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (picture + i));
        const auto alphas = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (alpha + i));
        const auto low = keptPart (_mm_unpacklo_epi8 (pixels, zero), _mm_unpacklo_epi8 (alphas, zero));
        const auto high = keptPart (_mm_unpackhi_epi8 (pixels, zero), _mm_unpackhi_epi8 (alphas, zero));
        const auto noise = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (grain + i));
        // The unsigned pack cannot overflow after the shift, and the saturating add caps each byte
        // at 255 just as the scalar clamp does.
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (out + i), _mm_adds_epu8 (_mm_packus_epi16 (low, high), noise));
    }
#endif

    for (; i < numBytes; ++i)
    {
        // For example, picture 200, alpha 64 and grain 50 give 200 * 192 >> 8 = 150, plus 50 =
        // 200. With alpha 0 the pixel is kept whole.
        const auto sum = grain[i] + ((picture[i] * (256 - alpha[i])) >> 8);
        out[i] = static_cast<std::uint8_t> (sum > 255 ? 255 : sum);
    }
}
} // namespace GrainBlend
