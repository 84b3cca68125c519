#include "resources/Accelerators.h"

namespace {

constexpr uint8_t S = kAccelShift;
constexpr uint8_t C = kAccelControl;
constexpr int32_t F(int n) { return 0x70 + n - 1; }
constexpr int32_t kTab = 0x09, kSpace = 0x20, kInsert = 0x2D, kMultiply = 0x6A;

constexpr AcceleratorEntry kViewTable[] = {
    {0, F(3), 1013},      {0, kTab, 1015},   {C, kTab, 1016},    {0, 'B', 1017},   {C, 'Z', 1020},  {C, 'Y', 1021},
    {0, F(7), 1030},      {0, F(9), 1031},   {0, F(5), 1033},    {0, F(4), 1034},  {0, F(6), 1035}, {S, F(7), 1039},
    {C, 'M', 1040},       {0, 'I', 1043},    {0, 'K', 1060},     {0, 'E', 1067},   {0, 'F', 1068},  {0, 'L', 1069},
    {0, kMultiply, 1080}, {0, kSpace, 1081}, {0, 'Y', 1082},     {0, 'X', 1083},   {0, 'P', 1084},  {S, 'P', 1085},
    {0, 'O', 1086},       {0, 'C', 1087},    {C, 'E', 1088},     {S, kTab, 1089},  {0, 'G', 1090},  {C, F(8), 1092},
    {0, F(8), 1093},      {0, 'H', 1095},    {C, 'H', 1096},     {0, F(2), 1310},  {S, F(2), 1311}, {C, 'V', 1564},
    {S, kInsert, 1564},   {C, 'C', 1565},    {C, kInsert, 1565}, {0, F(12), 1990}, {S, F(6), 1991}, {S, F(5), 1992},
    {S, F(4), 1993},      {S, F(3), 1994},   {C, 'W', 2196},
};

constexpr AcceleratorEntry kWalkTable[] = {
    {0, 'A', 2177}, {0, 'D', 2181}, {0, 'S', 2179}, {S, 'S', 2186}, {0, 'W', 2183}, {C, 'W', 504}, {S, 'W', 2185},
};

}  // namespace

std::span<const AcceleratorEntry> ViewAccelerators() { return kViewTable; }

std::span<const AcceleratorEntry> WalkAccelerators() { return kWalkTable; }
