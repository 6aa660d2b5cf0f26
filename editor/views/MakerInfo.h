#pragma once

// The maker's addresses and names as the about view shows and opens them; kept here alone so
// that a change of address or team touches one file.
namespace MakerInfo
{
inline constexpr const char* webSite = "https://www.quillfen.com";
inline constexpr const char* chatInvitation = "https://www.quillfen.com/chat";
inline constexpr const char* supportMail = "support@quillfen.com";

inline constexpr const char* dspAuthor = "Quillfen Audio Team";
inline constexpr const char* guiAuthor = "Quillfen Interface Team";

inline constexpr const char* rightsNotice = "Copyright 2026 Quillfen, Inc.";
inline constexpr const char* rightsReservation = "All rights reserved.";
} // namespace MakerInfo
