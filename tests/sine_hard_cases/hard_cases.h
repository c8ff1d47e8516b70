#pragma once

// Written by find_hard_cases.cpp (beside this file), which searched seeded
// random doubles for arguments that the 128-bit first attempt of the
// extended sine leaves undecided, and took their sine and cosine from MPFR
// at a 64-bit significand. Do not edit: run it again.

#include "optics/extended.h"

namespace vodogled::test {

struct SineHardCase {
    double angle;
    Extended::Bits sine;
    Extended::Bits cosine;
};

inline constexpr SineHardCase kSineHardCases[] = {
    {0x1.aa013e7dc40b2p+1, {0xbffc, 0xbdf10b628d981306}, {0xbffe, 0xfb8eb34c9c1abc27}},
    {0x1.45605ca341e56p+1, {0x3ffe, 0x907632bf1b562487}, {0xbffe, 0xd358622acbcbb1b4}},
    {0x1.66c227761a578p+1, {0x3ffd, 0xaa29957b564e46dc}, {0xbffe, 0xf172b6d9f621c055}},
    {-0x1.b5e10aee9c3cep+0, {0xbffe, 0xfd81d2202b7fd7ea}, {0xbffc, 0x8e8e6a8db1210c86}},
    {-0x1.596d3c80a89e3p+1, {0xbffd, 0xdb71ea840463dfb4}, {0xbffe, 0xe74b4c1e44a8d598}},
    {0x1.fdcce69f3ccb8p+0, {0x3ffe, 0xe9afd873116995d7}, {0xbffd, 0xd10f25edb4514edb}},
    {0x1.8b5a584f464ap+1, {0x3ffa, 0xd891c14550905bdb}, {0xbffe, 0xffa45471ba344f36}},
    {-0x1.1998328fbc4dp+1, {0xbffe, 0xcefb4560fb60ea9c}, {0xbffe, 0x96a5bdc9e5f8baa1}},
    {0x1.92797aee8eabcp+0, {0x3ffe, 0xfffff0427ba52716}, {0xbff5, 0xb38b50e9ad9158f8}},
    {0x1.7875b52aeaaacp+0, {0x3ffe, 0xfeb6f420e959c224}, {0x3ffb, 0xccf80222027615ff}},
    {0x1.16782505683a2p+1, {0x3ffe, 0xd298fe4ed5a753a0}, {0xbffe, 0x918ca7c747c6bae7}},
    {0x1.c56da439f9cap-2, {0x3ffd, 0xdb60b0779776bc3e}, {0x3ffe, 0xe74f61f3d4bad476}},
    {-0x1.c673afcc3bf6p+1, {0x3ffd, 0xcb87c6ab7d9021b1}, {0xbffe, 0xeae766991c2e8b65}},
    {-0x1.7a828c9e01e7ap+0, {0xbffe, 0xfee963b39cff0ace}, {0x3ffb, 0xbca4b7ffef281820}},
    {0x1.54a837cdc436cp+0, {0x3ffe, 0xf8a7fa1553ff3504}, {0x3ffc, 0xf382ee9589e5b58a}},
    {-0x1.601d5e5d6654p-1, {0xbffe, 0xa280f5044d093017}, {0x3ffe, 0xc5cf30e50ba94af1}},
    {-0x1.11577f1d35c1ep+0, {0xbffe, 0xe048fefb238d4a9e}, {0x3ffd, 0xf6d65fed2eafbe5f}},
    {0x1.ee6dbb607593cp+1, {0xbffe, 0xa90522c7f144d9df}, {0xbffe, 0xc0456e18bc27815a}},
    {0x1.025a536d3ed3ap+13, {0xbffe, 0xfb68bcde4dc3833f}, {0x3ffc, 0xc10eb44056c0bfc8}},
    {0x1.4c7eeeba2c5fp+12, {0xbffe, 0xf0232b66c6717038}, {0xbffd, 0xb16d2d456fdf3737}},
    {0x1.2d1e188cadbc6p+49, {0xbffb, 0x8542b459a3969a23}, {0x3ffe, 0xff751d91ff4de9ba}},
    {0x1.11c5e72650b5ep+49, {0x3ffe, 0xe9fa9405ddcea120}, {0xbffd, 0xcfbfbe267a82ccdb}},
};

} // namespace vodogled::test
