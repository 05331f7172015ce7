/*
 * Writes GNOME mouse settings through GSettings. Each setter opens the schema only when it is
 * installed and has the key, writes one value, flushes it and releases the object. Wheel lines
 * always fail, and this is the implementation the factory returns on non-Windows builds.
 */
#include "PointerSystem.h"

#include "PointerValues.h"

#include <gio/gio.h>

namespace {
// A settings object on the schema when it is installed and has the key; nullptr otherwise.
GSettings *openSchema(const std::string &id, const char *key)
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    // The lookup is recursive (TRUE), so schemas from parent sources count too. A missing schema
    // or key yields nullptr instead of letting g_settings_new abort the process.
    GSettingsSchema *schema = g_settings_schema_source_lookup(source, id.c_str(), TRUE);
    if (!schema)
        return nullptr;
    GSettings *settings = nullptr;
    if (g_settings_schema_has_key(schema, key))
        settings = g_settings_new_full(schema, nullptr, nullptr);
    g_settings_schema_unref(schema);
    return settings;
}

template <typename Write>
bool writeKey(const std::string &schema, const char *key, Write write)
{
    GSettings *settings = openSchema(schema, key);
    if (!settings)
        return false;
    const bool ok = write(settings) != FALSE;
    // Pending writes are flushed before the object is released, so the change is handed to the
    // settings backend before the call returns.
    g_settings_sync();
    g_object_unref(settings);
    return ok;
}
} // namespace

bool GnomePointerSystem::setPointerSpeed(uint32_t speed)
{
    return writeKey(schema, "speed", [speed](GSettings *s) {
        // Example: speed 20 becomes 1.0 and speed 1 becomes -1.0.
        return g_settings_set_double(s, "speed", pointervalues::gnomeSpeed(speed));
    });
}

bool GnomePointerSystem::setDoubleClickTime(uint32_t ms)
{
    return writeKey(schema, "double-click", [ms](GSettings *s) {
        return g_settings_set_int(s, "double-click", gint(ms));
    });
}

bool GnomePointerSystem::setWheelScrollLines(uint32_t)
{
    return false;  // the GNOME desktop has no setting for it
}

std::unique_ptr<PointerSystem> createPointerSystem()
{
    return std::make_unique<GnomePointerSystem>();
}
