#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define QFSP_FLOAT4_SSE2 1
#else
#include <cmath>
#define QFSP_FLOAT4_SSE2 0
#endif

// Four floats worked on side by side. Every operation is the one IEEE single-precision
// operation of the scalar code in each lane (no fused multiply-add, no reordering, no
// approximation), so a lane gives exactly the bits the scalar evaluation gives.
// greaterThan gives a mask for select.
#if QFSP_FLOAT4_SSE2

class qfsp_float4 final
{
public:
    qfsp_float4() = default;

    static qfsp_float4 broadcast (float value) { return qfsp_float4 { _mm_set1_ps (value) }; }
    static qfsp_float4 of (float a, float b, float c, float d) { return qfsp_float4 { _mm_setr_ps (a, b, c, d) }; }

    // From and to 16-byte aligned memory.
    static qfsp_float4 load (const float* lanes) { return qfsp_float4 { _mm_load_ps (lanes) }; }
    void store (float* lanes) const { _mm_store_ps (lanes, v); }

    float lane0() const { return _mm_cvtss_f32 (v); }

    friend qfsp_float4 operator+ (qfsp_float4 a, qfsp_float4 b) { return qfsp_float4 { _mm_add_ps (a.v, b.v) }; }
    friend qfsp_float4 operator- (qfsp_float4 a, qfsp_float4 b) { return qfsp_float4 { _mm_sub_ps (a.v, b.v) }; }
    friend qfsp_float4 operator* (qfsp_float4 a, qfsp_float4 b) { return qfsp_float4 { _mm_mul_ps (a.v, b.v) }; }

    // The sign flipped, as the scalar unary minus.
    qfsp_float4 operator-() const { return qfsp_float4 { _mm_xor_ps (v, _mm_set1_ps (-0.0f)) }; }

    // The sign cleared, as std::fabs.
    qfsp_float4 abs() const { return qfsp_float4 { _mm_andnot_ps (_mm_set1_ps (-0.0f), v) }; }

    // a > b ? a : b in every lane.
    static qfsp_float4 max (qfsp_float4 a, qfsp_float4 b) { return qfsp_float4 { _mm_max_ps (a.v, b.v) }; }

    static qfsp_float4 greaterThan (qfsp_float4 a, qfsp_float4 b) { return qfsp_float4 { _mm_cmpgt_ps (a.v, b.v) }; }

    static qfsp_float4 select (qfsp_float4 mask, qfsp_float4 whereSet, qfsp_float4 elsewhere)
    {
        return qfsp_float4 { _mm_or_ps (_mm_and_ps (mask.v, whereSet.v), _mm_andnot_ps (mask.v, elsewhere.v)) };
    }

    // Lanes 0 and 1 are a's lanes i0 and i1, lanes 2 and 3 are b's lanes i2 and i3.
    template <int i0, int i1, int i2, int i3>
    static qfsp_float4 shuffle (qfsp_float4 a, qfsp_float4 b)
    {
        return qfsp_float4 { _mm_shuffle_ps (a.v, b.v, _MM_SHUFFLE (i3, i2, i1, i0)) };
    }

private:
    explicit qfsp_float4 (__m128 lanes)
        : v (lanes)
    {
    }

    __m128 v;
};

#else

// The same lane by lane where SSE2 is not there.
class qfsp_float4 final
{
public:
    qfsp_float4() = default;

    static qfsp_float4 broadcast (float value) { return of (value, value, value, value); }
    static qfsp_float4 of (float a, float b, float c, float d) { return qfsp_float4 { a, b, c, d }; }

    static qfsp_float4 load (const float* lanes) { return of (lanes[0], lanes[1], lanes[2], lanes[3]); }
    void store (float* lanes) const
    {
        for (int i = 0; i < 4; ++i)
            lanes[i] = v[i];
    }

    float lane0() const { return v[0]; }

    friend qfsp_float4 operator+ (qfsp_float4 a, qfsp_float4 b)
    {
        return a.with (b, [] (float x, float y) { return x + y; });
    }
    friend qfsp_float4 operator- (qfsp_float4 a, qfsp_float4 b)
    {
        return a.with (b, [] (float x, float y) { return x - y; });
    }
    friend qfsp_float4 operator* (qfsp_float4 a, qfsp_float4 b)
    {
        return a.with (b, [] (float x, float y) { return x * y; });
    }
    qfsp_float4 operator-() const { return of (-v[0], -v[1], -v[2], -v[3]); }
    qfsp_float4 abs() const { return of (std::fabs (v[0]), std::fabs (v[1]), std::fabs (v[2]), std::fabs (v[3])); }

    static qfsp_float4 max (qfsp_float4 a, qfsp_float4 b)
    {
        return a.with (b, [] (float x, float y) { return x > y ? x : y; });
    }

    // Lanes of 1 where a > b, else 0.
    static qfsp_float4 greaterThan (qfsp_float4 a, qfsp_float4 b)
    {
        return a.with (b, [] (float x, float y) { return x > y ? 1.0f : 0.0f; });
    }

    static qfsp_float4 select (qfsp_float4 mask, qfsp_float4 whereSet, qfsp_float4 elsewhere)
    {
        qfsp_float4 result;

        for (int i = 0; i < 4; ++i)
            result.v[i] = mask.v[i] != 0.0f ? whereSet.v[i] : elsewhere.v[i];

        return result;
    }

    template <int i0, int i1, int i2, int i3>
    static qfsp_float4 shuffle (qfsp_float4 a, qfsp_float4 b)
    {
        return of (a.v[i0], a.v[i1], b.v[i2], b.v[i3]);
    }

private:
    qfsp_float4 (float a, float b, float c, float d)
        : v { a, b, c, d }
    {
    }

    template <typename Operation>
    qfsp_float4 with (qfsp_float4 b, Operation operation) const
    {
        return of (operation (v[0], b.v[0]), operation (v[1], b.v[1]), operation (v[2], b.v[2]), operation (v[3], b.v[3]));
    }

    float v[4];
};

#endif
