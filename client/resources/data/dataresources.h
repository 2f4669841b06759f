#ifndef QUORVANE_RESOURCES_DATA_DATARESOURCES_H
#define QUORVANE_RESOURCES_DATA_DATARESOURCES_H

class QString;

// The compiled-in zone table (":resources/resource.tmz") and English
// dictionary and affix files (":resources/resource.dic", ".aff").
namespace resources {
// Registers the three resources; a program or test that links this static
// library calls it once before it opens them.
void InitializeDataResources();

// Loads TheTimeZoneDatabase from the given zone-table resource, read from a
// temporary copy that is removed as soon as the table is loaded. A table
// that cannot be read is logged at error priority and gives false, so that
// start-up can end with a failure status instead of an uncaught exception.
bool LoadTimeZoneTable(QString const& resourcePath);

// Registers the resources and loads the compiled-in zone table. Tests that
// need the regions call this in initTestCase().
bool LoadTimeZoneDatabase();
} // namespace resources

#endif
