; The Windows installer: makensis -DVERSION=1.13 -DSOURCE=<program folder> -DOUTFILE=<setup.exe>
;                                  -DICON=<zavlin.ico> zavlin.nsi
; (scripts/windows/deploy.sh gives these.)
;
; It installs for the user who runs it, without administrator rights: the program folder under
; %LOCALAPPDATA%\Programs\Zavlin, shortcuts "Zavlin" in the Start menu and on the desktop,
; and the register folder Documents\Zavlin, where the shortcuts start the program (it keeps
; its five files in the folder it is started in). The uninstaller removes the program and its
; shortcuts and leaves the register folder, with the shop's records in it, alone.
; A 64-bit installer for the 64-bit program (Wine without 32-bit support runs it too).
Target amd64-unicode
!include "MUI2.nsh"

Name "Zavlin"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Zavlin"
InstallDirRegKey HKCU "Software\Zavlin" "InstallFolder"
RequestExecutionLevel user
SetCompressor /SOLID lzma
BrandingText "Zavlin ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartFromShortcut
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zavlin"
!define REGISTER_FOLDER "$DOCUMENTS\Zavlin"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "Zavlin"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Zavlin ${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "Zavlin"

Section "Zavlin"
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The working folder of a shortcut is the output folder at the time it is made.
  SetOutPath "${REGISTER_FOLDER}"
  CreateShortcut "$SMPROGRAMS\Zavlin.lnk" "$INSTDIR\zavlin.exe" "" "$INSTDIR\zavlin.exe" 0
  CreateShortcut "$DESKTOP\Zavlin.lnk" "$INSTDIR\zavlin.exe" "" "$INSTDIR\zavlin.exe" 0

  WriteRegStr HKCU "Software\Zavlin" "InstallFolder" "$INSTDIR"
  WriteRegStr HKCU "Software\Zavlin" "RegisterFolder" "${REGISTER_FOLDER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Zavlin"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Zavlin"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zavlin.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function StartFromShortcut
  SetOutPath "${REGISTER_FOLDER}"
  Exec '"$INSTDIR\zavlin.exe"'
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Zavlin.lnk"
  Delete "$DESKTOP\Zavlin.lnk"
  ; The program's own files only: the register folder is the shop's.
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\translations"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\zavlin.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Zavlin"
SectionEnd
