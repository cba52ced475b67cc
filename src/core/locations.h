#pragma once
// The number of every place whose failure the error trap judges. The report of
// an unexpected error names the place by this number.

namespace core::location {

inline constexpr int kStartUp = 0;
inline constexpr int kConfigCheck = 10;  // existence test of the configuration file
inline constexpr int kConfigRead = 11;
inline constexpr int kPanelLibrary = 12;
inline constexpr int kMainMenu = 20;
inline constexpr int kInput = 30;
inline constexpr int kNewCard = 40;
inline constexpr int kNewCardConfigRead = 41;
inline constexpr int kSave = 50;
inline constexpr int kSaveWrite = 51;
inline constexpr int kPrint = 60;
inline constexpr int kPrintPiece = 61;
inline constexpr int kConfigEditor = 70;
inline constexpr int kConfigEditorRead = 71;
inline constexpr int kConfigEditorWrite = 72;
inline constexpr int kExport = 80;
inline constexpr int kExportWrite = 81;
inline constexpr int kLoad = 100;
inline constexpr int kLoadOpen = 101;  // opening the card file named for Load
inline constexpr int kLoadRead = 102;

}  // namespace core::location
