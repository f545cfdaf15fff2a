#pragma once
// The windows of the login road and who owns them: the server list and login windows live with
// the login stage (made there, or lent by a host, see FormLender); the first-login code window and
// the two account windows are made on first use and kept until the stage controller ends.
#include <memory>
#include <string_view>

namespace qel {

class Tcs_ServerListForm;
class Tcs_LoginForm;
class Tcs_DarkCodeForm;
class Tcs_DelRoleForm;
class Tcs_ChgPwdForm;
class Tcs_StageCtrl;

class TLoginRoad {
 public:
  TLoginRoad();
  ~TLoginRoad();
  TLoginRoad(const TLoginRoad&) = delete;
  TLoginRoad& operator=(const TLoginRoad&) = delete;

  // Entering the login stage: the server list registered and shown, the login window registered
  // hidden; with an account in the stage controller's hand-off copy, the automatic login.
  void EnterLoginStage(Tcs_StageCtrl& stage);
  // Leaving it: both windows removed from the window manager and freed.
  void LeaveLoginStage();

  // The windows made on first use (and registered with the window manager).
  Tcs_DarkCodeForm& DarkCodeForm();
  Tcs_DelRoleForm& DelRoleForm();
  Tcs_ChgPwdForm& ChgPwdForm();

  // The stage's windows (its own or the ones a host lent); null outside the login stage.
  Tcs_ServerListForm* ServerList();
  Tcs_LoginForm* Login();

 private:
  void AutoLogin(Tcs_StageCtrl& stage);

  std::unique_ptr<Tcs_ServerListForm> serverList_;
  std::unique_ptr<Tcs_LoginForm> login_;
  std::unique_ptr<Tcs_DarkCodeForm> darkCode_;
  std::unique_ptr<Tcs_DelRoleForm> delRole_;
  std::unique_ptr<Tcs_ChgPwdForm> chgPwd_;
};

// The login road of the stage controller; null before it exists.
inline TLoginRoad* g_LoginRoad = nullptr;

// Commands of the game's menu: the change-password window (refused in the heavenly jail, map 4617)
// and the delete-character window.
void LoginRoad_OpenChangePassword(int mapNumber);
void LoginRoad_OpenDeleteRole();

}  // namespace qel
