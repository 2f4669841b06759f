#ifndef QUORVANE_RESOURCES_DATA_DATARESOURCES_H
#define QUORVANE_RESOURCES_DATA_DATARESOURCES_H

// The compiled-in zone table (":resources/resource.tmz") and English
// dictionary and affix files (":resources/resource.dic", ".aff").
namespace resources
{
// Registers the three resources; a program or test that links this static
// library calls it once before it opens them.
void InitializeDataResources();

// Registers the resources and loads the zone table into TheTimeZoneDatabase
// from a temporary copy. False when the copy cannot be made. Tests that need
// the regions call this in initTestCase().
bool LoadTimeZoneDatabase();
}

#endif
