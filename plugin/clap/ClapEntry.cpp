/*
 * Exports the plug-in's entry table: init takes a hold on the JUCE runtime through
 * ClapJuceLifetime and deinit gives it back, and get_factory hands out the plug-in factory.
 */
#include "plugin/clap/ClapJuceLifetime.h"
#include "plugin/clap/ClapPluginFactory.h"

#include <clap/entry.h>

#include <cstring>

// The one symbol Vexmoor.clap exports. Every function may be called on any thread.
extern "C" const clap_plugin_entry_t clap_entry { CLAP_VERSION_INIT,
                                                  [] (const char*) -> bool
                                                  {
                                                      // The bundle path is not used and init always
                                                      // reports success.
                                                      ClapJuceLifetime::acquire();
                                                      return true;
                                                  },
                                                  [] { ClapJuceLifetime::release(); },
                                                  [] (const char* factoryId) -> const void*
                                                  {
                                                      // A null or unknown factory id gets nullptr, which
                                                      // tells the host that factory is not offered.
                                                      if (factoryId != nullptr &&
                                                          std::strcmp (factoryId, CLAP_PLUGIN_FACTORY_ID) == 0)
                                                          return &ClapPluginFactory::get();

                                                      return nullptr;
                                                  } };
