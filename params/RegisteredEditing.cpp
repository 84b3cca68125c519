// Generated once from the registration lists; edit the rows here.
#include "params/ParamRows.h"

// Editing, mirroring and heights, trimming, attributes, macros and library symbols, in registration order.
namespace {

constexpr int32_t kOptions6011[] = {8234, 8235};
constexpr int32_t kOptions6010[] = {8232, 8233};
constexpr int32_t kOptions5022[] = {8040, 8041, 8042};
constexpr int32_t kOptions5027[] = {8159, 8160, 8161, 8162};
constexpr int32_t kOptions5055[] = {8043, 8044};
constexpr int32_t kOptions5187[] = {8046, 8045};
constexpr int32_t kOptions6029[] = {8241, 8242, 8243};
constexpr int32_t kOptions6009[] = {8230, 8231};
constexpr int32_t kOptions5067[] = {8071, 8072, 8073, 8074};
constexpr int32_t kOptions5151[] = {8075, 8076, 8077, 8078, 8079, 8080};
constexpr int32_t kOptions5052[] = {8081, 8082};
constexpr int32_t kOptions5150[] = {8083, 8084, 8085, 8086};
constexpr int32_t kOptions5638[] = {8087, 8088};
constexpr int32_t kOptions5056[] = {8089, 8090, 8091};
constexpr int32_t kOptions5188[] = {8092, 8093, 8094};

}  // namespace

extern const ParamRow kEditingRows[] = {
    // id, kind, value, decimals, min, max, flags, textId, count, options, text, setting
    {6011, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 2, kOptions6011, nullptr, ParamSetting::None},
    {6010, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 2, kOptions6010, nullptr, ParamSetting::None},
    {5085, ParamKind::Farb, 1.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5022, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 3, kOptions5022, nullptr, ParamSetting::None},
    {5060, ParamKind::Int, 0.0, 0, -999.0, 999.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5024, ParamKind::Winkel, 0.0, 6, -360.0, 360.0, 0x05, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5025, ParamKind::Double, 1.0, 6, 0.001, 100000.0, 0x0a, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5026, ParamKind::Double, 1.0, 6, 0.001, 100000.0, 0x0a, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5027, ParamKind::Toggle, 1.0, 0, 0.0, 0.0, 0x00, 12040, 0, kOptions5027, nullptr, ParamSetting::None},
    {5055, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 2, kOptions5055, nullptr, ParamSetting::None},
    {5187, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 2, kOptions5187, nullptr, ParamSetting::None},
    {6001, ParamKind::Checkbox, 1.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {6002, ParamKind::Checkbox, 1.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {6029, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 3, kOptions6029, nullptr, ParamSetting::None},
    {6033, ParamKind::Checkbox, 2.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {6034, ParamKind::Checkbox, 1.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {6035, ParamKind::Checkbox, 1.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {6036, ParamKind::Checkbox, 1.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {6027, ParamKind::Z, 0.0, 3, -100000.0, 100000.0, 0x15, 0, 0, nullptr, nullptr, ParamSetting::None},
    {6028, ParamKind::Z, 3.0, 3, -100000.0, 100000.0, 0x35, 0, 0, nullptr, nullptr, ParamSetting::None},
    {6031, ParamKind::String, 0.0, 0, 0.0, 0.0, 0x00, 0, 32, nullptr, nullptr, ParamSetting::None},
    {6032, ParamKind::String, 0.0, 0, 0.0, 0.0, 0x00, 0, 32, nullptr, nullptr, ParamSetting::None},
    {6030, ParamKind::Checkbox, 2.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {6009, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 2, kOptions6009, nullptr, ParamSetting::None},
    {5738, ParamKind::Toggle, 1.0, 0, 0.0, 0.0, 0x00, 12057, 0, nullptr, nullptr, ParamSetting::None},
    {5739, ParamKind::Toggle, 1.0, 0, 0.0, 0.0, 0x00, 12058, 0, nullptr, nullptr, ParamSetting::None},
    {5848, ParamKind::Double, 0.0, 3, 0.0, 100000.0, 0x0a, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5067, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 4, kOptions5067, nullptr, ParamSetting::None},
    {5050, ParamKind::Mat, 0.0, 0, 0.0, 0.0, 0x00, 0, 12, nullptr, nullptr, ParamSetting::None},
    {5151, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 6, kOptions5151, nullptr, ParamSetting::None},
    {5052, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 2, kOptions5052, nullptr, ParamSetting::None},
    {5053, ParamKind::Farb, 1.0, 0, 0.0, 0.0, 0x15, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5054, ParamKind::LType, 1.0, 0, 0.0, 0.0, 0x19, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5152, ParamKind::Checkbox, 2.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5153, ParamKind::Checkbox, 2.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5150, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 4, kOptions5150, nullptr, ParamSetting::None},
    {5078, ParamKind::Layer, 0.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5844, ParamKind::Farb, 1.0, 0, 0.0, 0.0, 0x11, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5845, ParamKind::LType, 1.0, 0, 0.0, 0.0, 0x19, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5932, ParamKind::Checkbox, 2.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5933, ParamKind::Checkbox, 2.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5600, ParamKind::String, 0.0, 0, 0.0, 0.0, 0x00, 0, 32, nullptr, nullptr, ParamSetting::None},
    {5638, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 2, kOptions5638, nullptr, ParamSetting::None},
    {5601, ParamKind::String, 0.0, 0, 0.0, 0.0, 0x00, 0, 32, nullptr, nullptr, ParamSetting::None},
    {5602, ParamKind::String, 0.0, 0, 0.0, 0.0, 0x00, 0, 32, nullptr, nullptr, ParamSetting::None},
    {5603, ParamKind::Text, 0.0, 0, 0.0, 0.0, 0x00, 0, 64, nullptr, nullptr, ParamSetting::None},
    {5604, ParamKind::Int, 0.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5056, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 3, kOptions5056, nullptr, ParamSetting::None},
    {5057, ParamKind::String, 0.0, 0, 0.0, 0.0, 0x00, 0, 127, nullptr, nullptr, ParamSetting::None},
    {5058, ParamKind::String, 0.0, 0, 0.0, 0.0, 0x00, 0, 127, nullptr, nullptr, ParamSetting::None},
    {5605, ParamKind::Checkbox, 1.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5014, ParamKind::Z, 0.0, 3, -100000.0, 100000.0, 0x15, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5061, ParamKind::Winkel, 0.0, 6, -360.0, 360.0, 0x05, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5319, ParamKind::Double, 1.0, 6, 0.001, 100000.0, 0x0a, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5959, ParamKind::Checkbox, 1.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
    {5188, ParamKind::RadioButton, 1.0, 0, 0.0, 0.0, 0x00, 0, 3, kOptions5188, nullptr, ParamSetting::None},
    {5447, ParamKind::Checkbox, 2.0, 0, 0.0, 0.0, 0x00, 0, 0, nullptr, nullptr, ParamSetting::None},
};
extern const std::size_t kEditingRowsCount = sizeof(kEditingRows) / sizeof(kEditingRows[0]);
