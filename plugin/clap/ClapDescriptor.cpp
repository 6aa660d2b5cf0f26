#include "plugin/clap/ClapDescriptor.h"

namespace ClapDescriptor
{
namespace
{
// Identity and addresses come from the plug-in's build description, which the VST3 shares.
constexpr const char* webSite = JucePlugin_ManufacturerWebsite;
constexpr const char* productPage = JucePlugin_ManufacturerWebsite "/products/" JucePlugin_Name;
constexpr const char* supportPage = JucePlugin_ManufacturerWebsite "/pages/support";

const char* features[] { CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_COMPRESSOR, nullptr };

const clap_plugin_descriptor_t descriptor {
    CLAP_VERSION_INIT,
    "com.quillfen.vexmoor", // id
    JucePlugin_Name,
    JucePlugin_Manufacturer,
    webSite,
    productPage, // manual_url
    supportPage,
    JucePlugin_VersionString,
    JucePlugin_Desc,
    features,
};
} // namespace

const clap_plugin_descriptor_t& get() noexcept { return descriptor; }
} // namespace ClapDescriptor
