#ifndef QUORVANE_CLIENT_VIEW_USERGROUPBROWSERMODE_H
#define QUORVANE_CLIENT_VIEW_USERGROUPBROWSERMODE_H

// The states of the user group browser, which its panes announce with
// setMode and the window turns into enabled actions.
enum UserGroupBrowserMode
{
    ConstructedMode = 0,
    NoGroupsMode = 1,
    NoGroupSelectedMode = 2,
    GroupSelectedMode = 3,
    SelectedGroupRemovedMode = 4,
    NoMembersMode = 5,
    NoMemberSelectedMode = 6,
    MemberSelectedMode = 7,
    UnusedMode = 8
};

#endif
